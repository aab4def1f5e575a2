#pragma once

#include <QtGlobal>

// The limits that keep one hostile file from taking the machine. A real invoice stays far
// below each: the layout allows 990 items, and a 990-item document is under 1 MiB.
namespace limites {

// Bytes of one file (or stream) given to the loader.
constexpr qint64 BytesDoArquivo = 16 * 1024 * 1024;
// Items of one document.
constexpr int ItensDoDocumento = 990;

} // namespace limites
