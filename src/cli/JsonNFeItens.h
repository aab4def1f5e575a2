#pragma once

#include "cli/JsonWriter.h"
#include "nfe/NFeItens.h"

// The items of a document, each with its product and taxes, under their model names.
void escreverJsonItens(JsonWriter& json, const TDetCollection& itens);
