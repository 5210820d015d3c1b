/*
 * Edits the free notes of a case in a modal dialog that works on the caller's record by reference.
 * The constructor keeps a copy of the notes and shows it; conferma writes the edited text to the
 * record, annulla writes the copy back, and both store the window placement before ending the
 * dialog. ApriAnnotazioni runs it and returns no answer, since the record itself carries the
 * result.
 */
#include "case_entry/ui/Annotazioni.h"

#include "foundation/Globali.h"
#include "foundation/ui/Desktop.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace case_entry {
namespace {

const QString kNome = QStringLiteral("Annotazioni");

} // namespace

// The record must outlive the dialog. Its notes are copied here, before any editing, because
// annulla restores from that copy.
Annotazioni::Annotazioni(ledger::SchedaPratica &pratica, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint),
      m_pratica(pratica),
      m_strAnnotazioniIniziali(pratica.Annotazioni)
{
    setObjectName(kNome);
    setWindowTitle(QStringLiteral("Annotazioni"));
    setWindowIcon(finestre::IconaEdizione(Globali()));
    setSizeGripEnabled(true);
    m_testo = new QPlainTextEdit(this);
    m_testo->setObjectName(QStringLiteral("txtAnnotazioni"));
    m_testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_testo->setPlainText(m_strAnnotazioniIniziali);
    m_conferma = new QPushButton(QStringLiteral("&Conferma"), this);
    m_conferma->setObjectName(QStringLiteral("cmdMenu0"));
    m_annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    m_annulla->setObjectName(QStringLiteral("cmdMenu1"));
    // Enter in the text is a new line, never a button.
    m_conferma->setAutoDefault(false);
    m_annulla->setAutoDefault(false);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(m_conferma);
    pulsanti->addWidget(m_annulla);
    auto *v = new QVBoxLayout(this);
    v->addWidget(m_testo, 1);
    v->addLayout(pulsanti);
    connect(m_conferma, &QPushButton::clicked, this, &Annotazioni::conferma);
    connect(m_annulla, &QPushButton::clicked, this, &Annotazioni::annulla);
    finestre::Posiziona(*this, kNome, 0.5, 0.5);
}

void Annotazioni::conferma()
{
    m_pratica.Annotazioni = m_testo->toPlainText();
    finestre::SalvaPosizione(*this, kNome);
    accept();
}

void Annotazioni::annulla()
{
    m_pratica.Annotazioni = m_strAnnotazioniIniziali;
    finestre::SalvaPosizione(*this, kNome);
    reject();
}

void Annotazioni::keyPressEvent(QKeyEvent *e)
{
    // Handled here because QDialog's own Esc would reject without passing through annulla, leaving
    // the placement unsaved.
    if (e->key() == Qt::Key_Escape) {
        annulla();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Annotazioni::closeEvent(QCloseEvent *e)
{
    // The title-bar box: the case as it was.
    finestre::SalvaPosizione(*this, kNome);
    // The base class rejects the dialog without calling annulla, so the edited text goes with the
    // widget and the record is not touched.
    QDialog::closeEvent(e);
}

void ApriAnnotazioni(ledger::SchedaPratica &pratica, QWidget *parent)
{
    Annotazioni a(pratica, parent);
    desktop::current().execDialog(a);
}

} // namespace case_entry
