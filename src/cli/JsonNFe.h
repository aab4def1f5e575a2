#pragma once

#include "cli/JsonWriter.h"

class TNFe;

// The whole document as one JSON object: every group, collection and field under its model
// name, in model order.
void escreverJson(JsonWriter& json, const TNFe& nfe);
