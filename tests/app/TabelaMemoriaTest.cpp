/*
 * Pins how an in-memory table with typed columns stores, converts, searches and walks its records.
 * Each test builds its own table, with one column per field type, so no rows are shared. A record
 * is appended, its fields are set, and it is then posted explicitly or by moving away. Failures
 * are compared by their exact message text.
 */
#include <gtest/gtest.h>

#include "app/dados/TabelaMemoria.h"
#include "util/Errors.h"

namespace {

std::unique_ptr<TTabelaMemoria> tabela()
{
    // The 6 after Texto8 is the length limit that the first test runs into; the other types pass
    // 0.
    return std::make_unique<TTabelaMemoria>(std::vector<DefinicaoCampo>{
        {QStringLiteral("txt"), TipoCampo::Texto8, 6, QStringLiteral("Texto"), 6, Qt::AlignLeft},
        {QStringLiteral("int"), TipoCampo::Inteiro, 0, QStringLiteral("Inteiro"), 8, Qt::AlignLeft},
        {QStringLiteral("flt"), TipoCampo::Real, 0, QStringLiteral("Real"), 10, Qt::AlignLeft},
        {QStringLiteral("cur"), TipoCampo::Moeda, 0, QStringLiteral("Moeda"), 10, Qt::AlignRight},
    });
}

QString mensagemDe(const std::function<void()>& f)
{
    // Only util::Exception is turned into text; any other exception goes on to gtest. The marker
    // returned when nothing is thrown makes a missing error show up as a readable mismatch.
    try {
        f();
    } catch (const util::Exception& e) {
        return e.message();
    }
    return QStringLiteral("<sem erro>");
}

} // namespace

TEST(TabelaMemoria, TextoDe8BitsCortaNoTamanhoENoNul)
{
    auto t = tabela();
    t->Append();
    struct Caso { QString entrada, guardado; };
    // The limit counts 8-bit characters, not UTF-8 bytes: "ação€" is 5 characters but 9 bytes in
    // UTF-8, and is kept whole. A character outside the 8-bit set becomes one "?" each, and text
    // ends at the first NUL.
    const Caso casos[] = {
        {QStringLiteral("1234567890"), QStringLiteral("123456")},
        {QStringLiteral("ação€"), QStringLiteral("ação€")},
        {QStringLiteral("日本"), QStringLiteral("??")},
        {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), QStringLiteral("ab")},
    };
    for (const auto& c : casos) {
        t->FieldByName(QStringLiteral("txt")).SetAsString(c.entrada);
        EXPECT_EQ(t->FieldByName(QStringLiteral("txt")).AsString(), c.guardado) << c.entrada.toStdString();
    }
}

TEST(TabelaMemoria, ConversoesComOsTextosDaPlataforma)
{
    auto t = tabela();
    t->Append();
    auto& txt = t->FieldByName(QStringLiteral("txt"));
    auto& in = t->FieldByName(QStringLiteral("int"));
    auto& fl = t->FieldByName(QStringLiteral("flt"));
    auto& cu = t->FieldByName(QStringLiteral("cur"));

    // The comma is the decimal separator, so "17,5" reads as 17.5 while "1.5" is refused further
    // down.
    txt.SetAsString(QStringLiteral("17,5"));
    EXPECT_DOUBLE_EQ(txt.AsFloat(), 17.5);
    txt.SetAsString(QStringLiteral(" 00 "));
    EXPECT_EQ(txt.AsFloat(), 0);
    txt.SetAsInteger(101);
    EXPECT_EQ(txt.AsString(), QStringLiteral("101"));

    txt.SetAsString(QStringLiteral("SN"));
    EXPECT_EQ(mensagemDe([&] { txt.AsFloat(); }), QStringLiteral("'SN' is not a valid floating point value"));
    txt.SetAsString(QString());
    EXPECT_EQ(mensagemDe([&] { txt.AsFloat(); }), QStringLiteral("'' is not a valid floating point value"));
    txt.SetAsString(QStringLiteral("1.5"));
    EXPECT_EQ(mensagemDe([&] { txt.AsFloat(); }), QStringLiteral("'1.5' is not a valid floating point value"));
    // An integer field refuses bad text when it is set; the text field above accepted "SN" and
    // failed only when read as a number.
    EXPECT_EQ(mensagemDe([&] { in.SetAsString(QStringLiteral("12a")); }), QStringLiteral("'12a' is not a valid integer value"));

    // The value is kept as a number, so the leading zero is lost.
    in.SetAsString(QStringLiteral("01012100"));
    EXPECT_EQ(in.DisplayText(), QStringLiteral("1012100"));
    fl.SetAsFloat(17.5);
    EXPECT_EQ(fl.DisplayText(), QStringLiteral("17,5"));
    // The raw value counts ten-thousandths: 12345000 / 10000 = 1234.50. DisplayText adds the
    // symbol and the thousands separator, AsString neither.
    cu.SetAsCurrency(Currency::fromRaw(12345000));
    EXPECT_EQ(cu.DisplayText(), QStringLiteral("R$ 1.234,50"));
    EXPECT_EQ(cu.AsString(), QStringLiteral("1234,50"));
    // 1.23456 is 12345.6 ten-thousandths, rounded to 12346; cutting the rest off would give 12345.
    cu.SetAsFloat(1.23456);
    EXPECT_EQ(cu.AsCurrency(), Currency::fromRaw(12346));
}

TEST(TabelaMemoria, LocateExatoENavegacao)
{
    auto t = tabela();
    for (const char* s : {"F", "18", "I/N"}) {
        t->Append();
        t->FieldByName(QStringLiteral("txt")).SetAsString(QString::fromLatin1(s));
        t->Post();
    }
    EXPECT_TRUE(t->Locate(QStringLiteral("txt"), QStringLiteral("18")));
    EXPECT_EQ(t->registroAtual(), 1);
    // Case matters, and a prefix such as "1" does not match "18". A failed search leaves the
    // current record where it was, at index 1.
    EXPECT_FALSE(t->Locate(QStringLiteral("txt"), QStringLiteral("f")));
    EXPECT_FALSE(t->Locate(QStringLiteral("txt"), QStringLiteral("1")));
    EXPECT_EQ(t->registroAtual(), 1);

    int visitados = 0;
    for (t->First(); !t->Eof(); t->Next())
        ++visitados;
    EXPECT_EQ(visitados, 3);
    EXPECT_EQ(t->registroAtual(), 2);   // the walk ends on the last record

    // The last Post left the table browsing, so a field cannot be written without a new Append.
    EXPECT_EQ(mensagemDe([&] { t->FieldByName(QStringLiteral("txt")).SetAsString(QStringLiteral("x")); }),
              QStringLiteral("Dataset not in edit or insert mode"));
    EXPECT_EQ(mensagemDe([&] { t->FieldByName(QStringLiteral("nada")); }), QStringLiteral("Field 'nada' not found"));

    t->EmptyDataSet();
    t->First();
    // With no records, First already stands at the end, so a First/Eof/Next loop runs zero times.
    EXPECT_TRUE(t->Eof());
    EXPECT_EQ(t->RecordCount(), 0);
}

TEST(TabelaMemoria, RegistroPendenteEGravadoAoMover)
{
    auto t = tabela();
    t->Append();
    // Setting a field is what marks the record as changed; the second Append below sets none and
    // so leaves no record behind.
    t->FieldByName(QStringLiteral("int")).SetAsInteger(7);
    t->First();   // moving away posts a changed record, as the platform does
    EXPECT_EQ(t->estado(), TTabelaMemoria::Estado::Navegando);
    EXPECT_EQ(t->RecordCount(), 1);
    t->Append();
    t->First();   // an untouched appended record is dropped
    EXPECT_EQ(t->RecordCount(), 1);
}
