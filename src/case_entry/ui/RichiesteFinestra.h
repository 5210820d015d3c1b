#pragma once

// The wizard's requests answered with the program's message boxes and manual. The two side
// dialogs that belong to other parts (the rate-bracket editor, the Euribor options) and the
// progress of the replay are handed to the functions the case window sets; the count of brackets
// reads the archive.

#include "case_entry/ControlloreDatiGiuridici.h"

#include "foundation/db/Database.h"

#include <functional>

class QWidget;

namespace case_entry {

class RichiesteFinestra : public RichiestePratica
{
public:
    RichiesteFinestra(QWidget *finestra, db::Database archivio);

    std::function<void(const QString &chiave, Lato lato)> editorScaglioni;
    std::function<std::optional<ledger::OpzioniEuribor>(Lato lato, const ledger::OpzioniEuribor &attuali)> opzioniEuribor;
    std::function<void(int pannello)> progresso;

    void Attenzione(const QString &testo) override;
    void Informazione(const QString &testo, const QString &titolo) override;
    int Scelta(const QString &testo, const QString &titolo, int icona, const QStringList &pulsanti) override;
    bool Domanda(const QString &testo) override;
    void Errore(const QString &testo) override;
    void Manuale(int argomento) override;
    void EditorScaglioni(const QString &chiave, Lato lato) override;
    int ContaScaglioni(const QString &chiave, Lato lato) override;
    std::optional<ledger::OpzioniEuribor> OpzioniEuribor(Lato lato, const ledger::OpzioniEuribor &attuali) override;
    void Progresso(int pannello) override;

private:
    QWidget *m_finestra;
    db::Database m_archivio;
};

} // namespace case_entry
