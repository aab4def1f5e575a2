#pragma once

#include "util/Errors.h"

// Errors the NF-e reader raises itself, such as a document without its Id or version.
class ENFeException : public util::Exception {
public:
    using Exception::Exception;
};
