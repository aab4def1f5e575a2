#pragma once

#include <QStringList>
#include <QTextStream>

// leitor-ean-cli danfe ARQUIVO... [-o PASTA]: the DANFE PDF of every document of each file,
// with the main window's settings, under the renderer's file name; prints each path written.
int comandoDanfe(const QStringList& args, QTextStream& out, QTextStream& err);
