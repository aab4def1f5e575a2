#pragma once

class QCoreApplication;

// Installs Qt's own Brazilian Portuguese texts (dialogs, standard buttons, context menus) into
// the application, whatever the system's language. False when they are not installed.
bool carregarTraducoes(QCoreApplication& app);
