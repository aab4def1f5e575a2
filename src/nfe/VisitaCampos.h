#pragma once

#include <optional>
#include <type_traits>

// What every reader of the model's field descriptions shares: the model's `campos(V&)` calls
// campo, data, grupo, lista, campoSe and grupoSe (given a presence flag, or a std::optional);
// a visitor writes the first four and takes the conditional forms from here.
template <class Visitante>
class VisitaCampos {
public:
    // Fields and groups that exist only when the document has them.
    template <class T>
    void campoSe(bool presente, const char* nome, const T& valor)
    {
        if (presente)
            self().campo(nome, valor);
    }
    template <class Grupo>
    void grupoSe(bool presente, const char* nome, const Grupo& g)
    {
        if (presente)
            self().grupo(nome, g);
    }
    // The same for fields and groups the model keeps as optional: written only when read.
    template <class T>
    void campoSe(const char* nome, const std::optional<T>& valor)
    {
        if (valor)
            self().campo(nome, *valor);
    }
    template <class Grupo>
    void grupoSe(const char* nome, const std::optional<Grupo>& g)
    {
        if (g)
            self().grupo(nome, *g);
    }

private:
    Visitante& self() { return static_cast<Visitante&>(*this); }
};

// A coded field: an enumeration, or a code as read (a member or an unknown code kept as text).
template <class T>
concept CampoCodificado = std::is_enum_v<T> || requires(const T& v) { v.desconhecido(); };
