#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where the window may write the DANFE, in order: the program's folder (a copy run from where
// it was built or unpacked), the user's documents folder, the home folder. An installed copy's
// folder belongs to the system, so most people print to the second.
QStringList pastasDoPDF();

// The first of the folders where a file can really be created (a missing folder is made);
// nothing when none can take it.
std::optional<QString> pastaGravavel(const QStringList& candidatas);
