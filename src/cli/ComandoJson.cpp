#include "cli/ComandoJson.h"

#include "cli/JsonNFe.h"
#include "cli/JsonWriter.h"
#include "nfe/NFeComponent.h"
#include "nfe/NFeException.h"
#include "util/Errors.h"

int comandoJson(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty()) {
        err << "uso: leitor-ean-cli json ARQUIVO...\n";
        return 2;
    }
    TNFeComponent componente;
    TNotasFiscais& notas = componente.NotasFiscais;
    JsonWriter json;
    bool falhou = false;
    json.beginArray();
    for (const QString& caminho : args) {
        json.beginObject();
        json.field("arquivo", caminho);
        QString erro;
        notas.Clear();
        try {
            notas.LoadFromFile(caminho, true);
            if (notas.Count() == 0)
                erro = ENFeAusente::mensagem();
        } catch (const util::Exception& e) {
            erro = e.message();
        }
        if (!erro.isEmpty()) {
            falhou = true;
            err << caminho << ": " << erro << '\n';
            json.field("erro", erro);
        }
        json.key("documentos");
        json.beginArray();
        if (erro.isEmpty())
            for (int i = 0; i < notas.Count(); ++i)
                escreverJson(json, notas.GetItem(i).NFe);
        json.endArray();
        json.endObject();
    }
    json.endArray();
    out << json.text() << '\n';
    return falhou ? 1 : 0;
}
