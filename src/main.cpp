#include <QApplication>

#include <cstdio>

// The window arrives with the main window work; until then the program points at the
// command-line tool.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::fprintf(stderr, "A janela ainda não está disponível; use leitor-ean-cli.\n");
    return 1;
}
