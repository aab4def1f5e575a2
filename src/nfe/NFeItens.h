#pragma once

// Placeholder until the item model lands: the items of a document and their taxes.
#include "nfe/Colecao.h"

class TDetCollectionItem {
};
using TDetCollection = TColecao<TDetCollectionItem>;
