#pragma once

#include "cli/JsonWriter.h"

class TNFe;

// The whole document as one JSON object: every group, collection and field under its model
// name, in the order of the model's own description (campos). Compact leaves out every field
// that is empty, zero, false or the zero date, and the groups and collections left with nothing.
void escreverJson(JsonWriter& json, const TNFe& nfe, bool compacto = false);
