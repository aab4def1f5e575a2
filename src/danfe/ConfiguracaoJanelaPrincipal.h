#pragma once

#include <memory>

class TNFeDANFeRL;

// The renderer exactly as the main window declares it; the window and the command-line tool
// both print with these settings.
void AplicarConfiguracaoJanelaPrincipal(TNFeDANFeRL& danfe);
std::unique_ptr<TNFeDANFeRL> CriarDANFEJanelaPrincipal();
