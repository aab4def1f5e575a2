#include <cstdio>

int main(int argc, char** argv)
{
    std::puts("leitor-ean-cli: nenhum comando disponível ainda.");
    return argc > 1 ? 1 : 0;
}
