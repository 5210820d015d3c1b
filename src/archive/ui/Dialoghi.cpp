/*
 * Builds the modal boxes used by the archive commands and turns their outcome into a plain bool or
 * a folder path. The questions all go through chiedi, which sets the Italian labels, the default
 * and the escape button, and each wrapper compares the answer with its one affirmative button. The
 * folder picker can be replaced through a function held in a static, which SceltaCartellaCorrente
 * looks at before it builds the usual one.
 */
#include "archive/ui/Dialoghi.h"

#include "archive/ui/clsDIALOGS.h"

#include "foundation/ui/Desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace archive::ui {

namespace {

// The replacement picker lives in a function-local static, made at first use; while it is empty
// the folder browser is used.
SceltaCartella &sceltaDiProva()
{
    static SceltaCartella s;
    return s;
}

QMessageBox::StandardButton chiedi(const QString &testo, const QString &titolo, QMessageBox::Icon icona,
                                   QMessageBox::StandardButtons pulsanti, QMessageBox::StandardButton predefinito,
                                   const QString &nome)
{
    QMessageBox box(icona, titolo, Righe(testo), pulsanti, QApplication::activeWindow());
    box.setObjectName(nome);
    // Plain text keeps a "<" or "&" in a folder name or an error description from being read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(predefinito);
    const struct
    {
        QMessageBox::StandardButton b;
        const char *testo;
    } italiano[] = {{QMessageBox::Retry, "&Riprova"}, {QMessageBox::Cancel, "Annulla"}, {QMessageBox::Yes, "&Sì"},
                    {QMessageBox::No, "&No"}, {QMessageBox::Ok, "OK"}};
    // button() gives null for a button the box was not built with, so one table serves every
    // combination.
    for (const auto &t : italiano)
        if (QAbstractButton *b = box.button(t.b))
            b->setText(QString::fromUtf8(t.testo));
    // Esc and the close box answer Cancel where there is one, otherwise No, so closing a box never
    // counts as consent.
    box.setEscapeButton(pulsanti.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No);
    desktop::current().execDialog(box);
    QAbstractButton *premuto = box.clickedButton();
    // With no button pressed the answer is Cancel, which every wrapper reads as false.
    return premuto ? box.standardButton(premuto) : QMessageBox::Cancel;
}

} // namespace

QString Righe(const QString &testoConCr)
{
    QString t = testoConCr;
    // The pairs go first: if single "\r" were replaced before them, "a\r\nb" would get two line
    // breaks instead of one. Text already converted passes unchanged, so applying Righe twice does
    // no harm.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace('\r', '\n');
    return t;
}

QString fstrBrowseForFolder(const QString &strTitle, QWidget *parent, const QString &strIniziale)
{
    const QString inizio = !strIniziale.isEmpty() && QFileInfo(strIniziale).isDir() ? strIniziale : QDir::homePath();
    QFileDialog d(parent ? parent : QApplication::activeWindow(), strTitle, inizio);
    d.setObjectName(QStringLiteral("clsDIALOGS"));
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    if (desktop::current().execDialog(d) != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    const QString scelta = d.selectedFiles().constFirst();
    // Checked again after the dialog, so a selection that is not an existing folder counts as no
    // choice.
    return QFileInfo(scelta).isDir() ? scelta : QString();
}

SceltaCartella SceltaCartellaCorrente(const QString &strIniziale)
{
    // The replacement is looked up now, not when the picker runs, and it is returned without
    // strIniziale. The other picker keeps its own copy of strIniziale, so it may outlive this
    // call.
    if (sceltaDiProva())
        return sceltaDiProva();
    return [strIniziale](const QString &titolo) {
        clsDIALOGS d;
        d.setStrTitle(titolo);
        return d.fstrBrowseForFolder(nullptr, strIniziale);
    };
}

void ImpostaSceltaCartella(SceltaCartella scelta) { sceltaDiProva() = std::move(scelta); }

bool RiprovaAnnulla(const QString &testo, const QString &titolo, Icona icona)
{
    return chiedi(testo, titolo, icona == Icona::Domanda ? QMessageBox::Question : icona == Icona::Informazione ? QMessageBox::Information : QMessageBox::NoIcon,
                  QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, QStringLiteral("RiprovaAnnulla"))
        == QMessageBox::Retry;
}

bool OkAnnulla(const QString &testo, const QString &titolo, bool bAnnullaPredefinito)
{
    return chiedi(testo, titolo, QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel,
                  bAnnullaPredefinito ? QMessageBox::Cancel : QMessageBox::Ok, QStringLiteral("OkAnnulla"))
        == QMessageBox::Ok;
}

bool SiNo(const QString &testo, const QString &titolo)
{
    return chiedi(testo, titolo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                  QStringLiteral("SiNo"))
        == QMessageBox::Yes;
}

bool ErroreRipristinoRiprova(const ErroreRipristino &e)
{
    desktop::current().beep();
    // Takes one busy cursor off before the question appears. A caller that retries must set it
    // again, as RipristinaVecchiSalvataggi does.
    QApplication::restoreOverrideCursor();
    return RiprovaAnnulla(QStringLiteral("Si è verificato il seguente errore durante\ril ripristino delle pratiche:\r\"%1\"")
                              .arg(e.descrizione()),
                          QStringLiteral("Errore #%1").arg(e.numero()));
}

} // namespace archive::ui
