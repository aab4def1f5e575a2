#pragma once

#include <QStringList>
#include <QTextStream>

// `json [--compacto] ENTRY...`: loads each file (folders and ZIP archives expanded to their files) as the
// window does and prints every loaded document's model as UTF-8 JSON: an array with one object
// per file,
//   { "arquivo": path, "documentos": [ model... ] }
// plus "erro": message for a file that failed (its documents are then left out). The text is
// written as it is made. --compacto leaves out the model's empty, zero and false fields and the
// groups and collections left with nothing (see escreverJson). Returns 0
// when every file loaded at least one document.
int comandoJson(const QStringList& args, QTextStream& out, QTextStream& err);
