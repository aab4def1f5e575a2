#pragma once

#include <QIcon>

// The white pictures of the two top buttons, drawn here so they need no image files.
QIcon figuraAbrir();
QIcon figuraImprimir();
