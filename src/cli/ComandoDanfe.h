#pragma once

#include <QStringList>
#include <QTextStream>

// leitor-ean-cli danfe ENTRADA... [-o PASTA]: the DANFE PDF of every invoice read (files,
// folders, ZIP archives),
// with the main window's settings, under the renderer's file name; prints each path written.
int comandoDanfe(const QStringList& args, QTextStream& out, QTextStream& err);
