#pragma once

#include "cli/JsonWriter.h"

class TNFe;

// The whole document as one JSON object: every group, collection and field under its model
// name, in the order of the model's own description (campos).
void escreverJson(JsonWriter& json, const TNFe& nfe);
