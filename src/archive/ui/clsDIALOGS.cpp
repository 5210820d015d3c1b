/*
 * Runs Qt's file, font, colour, page and print dialogs for one object and turns their answers into
 * the plain numbers and strings it keeps. A call builds its dialog on the stack, seeds it from the
 * members, hands it to the desktop to run and copies the outcome back, while a refusal goes to
 * registraErrore. The constructor loads the remembered folders, names and filters, the open and
 * save calls update them, and the destructor writes them out. setStrFilter and filtriQt carry the
 * filter from the callers' "|" form to the list Qt wants, in the same order, since a remembered
 * choice is a position in that list.
 */
#include "archive/ui/clsDIALOGS.h"

#include "archive/ui/Dialoghi.h"
#include "foundation/numeric/Numeric.h"
#include "foundation/ui/Desktop.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>

namespace archive::ui {

namespace {

// Prefix of every key: "DIALOGS/LastOpenDir" is stored in the INI file as LastOpenDir under the
// group [DIALOGS].
const QString kSezione = QStringLiteral("DIALOGS/");
// Recorded when the chosen names do not fit lngMaxFileNameBuffer.
constexpr qint32 kCodiceNomeTroppoLungo = 0x3003;
const QChar kNullo(u'\0');

// Thousandths of an inch and millimetres.
double millimetri(qint32 millesimi) { return millesimi * 25.4 / 1000.0; }
// Rounds to the nearest whole number, so a value survives the trip to millimetres and back: 8500
// becomes 215.9 mm and returns as 8500, where a plain cast could lose one to floating-point error.
qint32 millesimi(double mm) { return qint32(std::lround(mm * 1000.0 / 25.4)); }

// Takes red from the lowest byte: 0x00ffff gives red 255, green 255 and blue 0, which is yellow.
// Qt's own QRgb has red and blue the other way round, so the number cannot be handed to QColor as
// it is.
QColor colore(qint32 v) { return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff); }
// The inverse of colore. Alpha is dropped, so the result lies between 0 and 0xffffff and cannot be
// confused with the -1 that lngChooseColor answers on a cancel.
qint32 valore(const QColor &c) { return c.red() | c.green() << 8 | c.blue() << 16; }

// The folder of a full name, with its final separator ("" when it has none).
QString cartellaDi(const QString &nome)
{
    // Qt writes file names with "/" on every platform, so one separator is enough: "C:/Dati/a.txt"
    // gives "C:/Dati/".
    const qsizetype i = nome.lastIndexOf(u'/');
    return i < 0 ? QString() : nome.left(i + 1);
}

} // namespace

// Knows more codes than this class records: the calls below pass only 0 and
// kCodiceNomeTroppoLungo. A code outside the table still gets a text.
QString TestoErroreDialogo(qint32 codice)
{
    switch (codice) {
    case -1: return QStringLiteral("Dialog Failure");
    case 0: return QStringLiteral("General Codes Failure");
    case 1: return QStringLiteral("Structure Size Error");
    case 2: return QStringLiteral("Initialization Failure");
    case 3: return QStringLiteral("No Template");
    case 4: return QStringLiteral("No Instance Handle");
    case 5: return QStringLiteral("Load String Failure");
    case 6: return QStringLiteral("Find Resource Failure");
    case 7: return QStringLiteral("Load Resource Failure");
    case 8: return QStringLiteral("Lock Resource Failure");
    case 9: return QStringLiteral("Memory Allocation Failure");
    case 10: return QStringLiteral("Memory Lock Failure");
    case 11: return QStringLiteral("No Hook");
    case 12: return QStringLiteral("Register Message Failure");
    case 0x3000: return QStringLiteral("File Name Codes Error");
    case 0x3001: return QStringLiteral("Subclassing Failure");
    case 0x3002: return QStringLiteral("Invalid File Name");
    case 0x3003: return QStringLiteral("File Name/Title Buffer Too Small");
    default: return QStringLiteral("Unknown Error");
    }
}

clsDIALOGS::clsDIALOGS(const QString &fileImpostazioni, const QString &cartellaProgramma)
    : m_fileImpostazioni(fileImpostazioni),
      m_cartellaProgramma(cartellaProgramma.isEmpty() ? QCoreApplication::applicationDirPath() : cartellaProgramma)
{
    // Both this name and m_cartellaProgramma must be settled before leggiValori, which opens the
    // one and uses the other as the default folder.
    if (m_fileImpostazioni.isEmpty())
        m_fileImpostazioni = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                                 .filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
                                           + QStringLiteral(".ini"));
    leggiValori();
    // Black, white, red, green, yellow, blue, magenta, cyan, then white.
    const qint32 base[] = {0x000000, 0xffffff, 0x0000ff, 0x00ff00, 0x00ffff, 0xff0000, 0xff00ff, 0xffff00};
    for (qint32 c : base)
        m_coloriPersonalizzati << c;
    // Eight fixed colours and nine whites make 17 entries; lngChooseColor copies only as many as
    // Qt's dialog has places for.
    while (m_coloriPersonalizzati.size() < 17)
        m_coloriPersonalizzati << 0xffffff;
    // Set through the setter, so the default list takes the same null-separated form as a
    // caller's.
    setStrFilter(QStringLiteral("All Files (*.*)|*.*|Batch Files (*.BAT)|*.BAT|INF Files (*.INF)|*.INF|SYS Files "
                                "(*.SYS)|*.SYS|HTM Files (*.HTM)|*.HTM|Text Files (*.TXT)|*.TXT"));
}

// Persistence is looked at only here. The constructor has read the values by the time a caller can
// switch it off, so switching it off keeps the settings file unchanged but does not forget what
// was loaded.
clsDIALOGS::~clsDIALOGS()
{
    if (m_blnUsePersistence)
        scriviValori();
}

void clsDIALOGS::leggiValori()
{
    const QSettings s(m_fileImpostazioni, QSettings::IniFormat);
    const auto testo = [&](const char *chiave, const QString &predefinito) {
        const QString v = s.value(kSezione + QLatin1String(chiave)).toString();
        return v.isEmpty() ? predefinito : v;
    };
    // Text that is not a whole number also gives 1. A stored 0 stays 0, which the open and save
    // dialogs take as no filter to preselect.
    const auto numero = [&](const char *chiave) {
        bool ok = false;
        const int v = s.value(kSezione + QLatin1String(chiave)).toString().toInt(&ok);
        return ok ? v : 1;
    };
    m_strInitialDir = testo("InitialDir", m_cartellaProgramma);
    m_strLastOpenFolder = testo("LastOpenDir", m_cartellaProgramma);
    m_lngLastOpenFilter = numero("LastOpenFilter");
    m_strLastOpenFile = testo("LastOpenFile", QString());
    m_strLastSaveFolder = testo("LastSaveDir", m_cartellaProgramma);
    m_lngLastSaveFilter = numero("LastSaveFilter");
    m_strLastSaveFile = testo("LastSaveFile", QString());
}

// Writes the same seven keys leggiValori reads: a key renamed in one of them alone would lose its
// value at the next start.
void clsDIALOGS::scriviValori() const
{
    // A file that cannot be written leaves the values unsaved, without a word.
    QDir().mkpath(QFileInfo(m_fileImpostazioni).absolutePath());
    QSettings s(m_fileImpostazioni, QSettings::IniFormat);
    s.setValue(kSezione + QStringLiteral("InitialDir"), m_strInitialDir);
    s.setValue(kSezione + QStringLiteral("LastOpenDir"), m_strLastOpenFolder);
    s.setValue(kSezione + QStringLiteral("LastOpenFilter"), QString::number(m_lngLastOpenFilter));
    s.setValue(kSezione + QStringLiteral("LastOpenFile"), m_strLastOpenFile);
    s.setValue(kSezione + QStringLiteral("LastSaveDir"), m_strLastSaveFolder);
    s.setValue(kSezione + QStringLiteral("LastSaveFilter"), QString::number(m_lngLastSaveFilter));
    s.setValue(kSezione + QStringLiteral("LastSaveFile"), m_strLastSaveFile);
    s.sync();
}

// Can be null when no window of the program is active; the dialog then opens without an owner.
QWidget *clsDIALOGS::proprietario() const { return m_lngHWnd ? m_lngHWnd : QApplication::activeWindow(); }

// The record is filled before the box is shown. A later successful call does not clear it, so
// callers tell success by the return value and read the record only after a failure.
void clsDIALOGS::registraErrore(qint32 codice)
{
    m_lngDialogError = codice;
    m_strDialogError = TestoErroreDialogo(codice);
    if (m_blnShowErrorMessages && codice != 0) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("DIALOG ERROR"), m_strDialogError, QMessageBox::Ok,
                        proprietario());
        box.setObjectName(QStringLiteral("DIALOG ERROR"));
        desktop::current().execDialog(box);
    }
}

QString clsDIALOGS::fstrBrowseForFolder(QWidget *lphWnd, const QString &strIniziale) const
{
    // The qualified name is needed: inside the class the bare one finds this method, not the
    // function of the namespace.
    return archive::ui::fstrBrowseForFolder(m_strTitle, lphWnd, strIniziale);
}

void clsDIALOGS::setStrFilter(const QString &filtro)
{
    QString f = filtro;
    f.replace(u'|', kNullo);
    // The ending is added only when absent, so a filter read back from strFilter can be set again
    // unchanged.
    if (!f.endsWith(QString(2, kNullo)))
        f += QString(2, kNullo);
    m_strFilter = f;
}

// Turns each pair into Qt's form: "Immagini|*.BMP;*.GIF" becomes "Immagini (*.BMP *.GIF)", while
// "Testi (*.TXT)|*.TXT" keeps its label alone, since the pattern is already there.
QStringList clsDIALOGS::filtriQt() const
{
    QStringList parti = m_strFilter.split(kNullo);
    // The closing nulls leave empty parts at the end of the split; removed here, they cannot form
    // a pair of their own.
    while (!parti.isEmpty() && parti.last().isEmpty())
        parti.removeLast();
    QStringList out;
    // A last label without a pattern is dropped, because the step needs two parts.
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        const QString etichetta = parti.at(i).trimmed();
        const QString schema = parti.at(i + 1).trimmed().replace(u';', u' ');
        // A label that already ends with its patterns in brackets is shown as it is.
        out << (etichetta.endsWith(u'(' + schema + u')') ? etichetta : etichetta + QStringLiteral(" (") + schema + u')');
    }
    return out;
}

QString clsDIALOGS::strGetOpenFileName(const QString &)
{
    m_lngNumFilesSelected = 0;
    // Several names need more room, so the limit is raised to at least 2048 characters in that
    // mode; a larger value set by the caller stands.
    const qint32 buffer =
        m_blnAllowMultipleFileSelect ? std::max<qint32>(m_lngMaxFileNameBuffer, 2048) : m_lngMaxFileNameBuffer;
    const QStringList filtri = filtriQt();
    QFileDialog d(proprietario(), m_strTitle.isEmpty() ? QStringLiteral("Select File(s) To Open") : m_strTitle,
                  m_strInitialDir.isEmpty() ? m_strLastOpenFolder : m_strInitialDir);
    d.setObjectName(QStringLiteral("strGetOpenFileName"));
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(m_blnAllowMultipleFileSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    d.setNameFilters(filtri);
    // The remembered filter counts from 1. One that no longer fits the present list is ignored,
    // and Qt starts at the first.
    if (m_lngLastOpenFilter >= 1 && m_lngLastOpenFilter <= filtri.size())
        d.selectNameFilter(filtri.at(m_lngLastOpenFilter - 1));
    QString risultato;
    const bool scelto = desktop::current().execDialog(d) == QDialog::Accepted && !d.selectedFiles().isEmpty();
    const QStringList scelti = scelto ? d.selectedFiles() : QStringList();
    // Counts each full name with one terminator, folders included, even though the answer for
    // several files carries only the bare names.
    qsizetype lunghezza = 0;
    for (const QString &n : scelti)
        lunghezza += n.size() + 1;
    if (!scelto) {
        registraErrore(0);
    } else if (lunghezza > buffer) {
        registraErrore(kCodiceNomeTroppoLungo);
    } else if (!m_blnAllowMultipleFileSelect) {
        risultato = scelti.constFirst();
        m_strLastOpenFolder = cartellaDi(risultato);
        m_strLastOpenFile = risultato;
    } else {
        m_lngNumFilesSelected = qint32(scelti.size());
        m_nomiScelti = scelti;
        if (scelti.size() == 1) {
            risultato = scelti.constFirst();
            m_strLastOpenFolder = cartellaDi(risultato);
            // In multiple mode a single file is remembered by its bare name, while single mode
            // above keeps the full one.
            m_strLastOpenFile = risultato.mid(m_strLastOpenFolder.size());
        } else {
            m_strLastOpenFolder = cartellaDi(scelti.constFirst());
            // Two files give "a.txt", null, "b.txt", null, null: the double null marks the end of
            // the list.
            for (const QString &n : scelti)
                risultato += n.mid(cartellaDi(n).size()) + kNullo;
            risultato += kNullo;
            m_strLastOpenFile = risultato;
        }
    }
    // Only a successful choice changes the remembered filter. A filter not found gives -1 + 1 = 0,
    // which preselects nothing next time.
    if (!risultato.isEmpty())
        m_lngLastOpenFilter = qint32(filtri.indexOf(d.selectedNameFilter()) + 1);
    m_strInitialDir = m_strLastOpenFolder;
    return risultato;
}

// Counts from 0, over the files of the last successful choice made in multiple mode; an index out
// of range gives "".
QString clsDIALOGS::fstrReturnSingleFileName(int intFile) const
{
    return intFile >= 0 && intFile < m_nomiScelti.size() ? m_nomiScelti.at(intFile) : QString();
}

QString clsDIALOGS::strGetSaveFileName(const QString &)
{
    const QStringList filtri = filtriQt();
    QString risultato;
    // Each turn builds a new dialog from the same members, so refusing to create a file returns to
    // the starting folder with nothing typed. Cancelling, an overlong name or an accepted one ends
    // the loop.
    for (;;) {
        QFileDialog d(proprietario(), m_strTitle.isEmpty() ? QStringLiteral("Save File") : m_strTitle,
                      m_strInitialDir.isEmpty() ? m_strLastSaveFolder : m_strInitialDir);
        d.setObjectName(QStringLiteral("strGetSaveFileName"));
        d.setOption(QFileDialog::DontUseNativeDialog, true);
        // No question on overwriting, as the callers expect.
        d.setOption(QFileDialog::DontConfirmOverwrite, true);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        d.setNameFilters(filtri);
        if (!m_strDefaultExt.isEmpty())
            d.setDefaultSuffix(m_strDefaultExt);
        if (m_lngLastSaveFilter >= 1 && m_lngLastSaveFilter <= filtri.size())
            d.selectNameFilter(filtri.at(m_lngLastSaveFilter - 1));
        if (desktop::current().execDialog(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) {
            registraErrore(0);
            break;
        }
        const QString nome = d.selectedFiles().constFirst();
        // The terminator counts too: with the default buffer of 250 the longest accepted name has
        // 249 characters.
        if (nome.size() + 1 > m_lngMaxFileNameBuffer) {
            registraErrore(kCodiceNomeTroppoLungo);
            break;
        }
        if (m_blnCreatePrompt && !QFileInfo::exists(nome)
            && !SiNo(QStringLiteral("Il file %1 non esiste.\rCrearlo?").arg(QDir::toNativeSeparators(nome)),
                     d.windowTitle()))
            continue; // back to the dialog
        risultato = nome;
        m_strLastSaveFolder = cartellaDi(risultato);
        m_strLastSaveFile = risultato;
        m_lngLastSaveFilter = qint32(filtri.indexOf(d.selectedNameFilter()) + 1);
        break;
    }
    m_strInitialDir = m_strLastSaveFolder;
    return risultato;
}

// The dialog opens on Qt's default font, not on the last one chosen; the font members change only
// on acceptance.
bool clsDIALOGS::blnChooseFont()
{
    QFontDialog d(proprietario());
    d.setObjectName(QStringLiteral("blnChooseFont"));
    d.setOption(QFontDialog::ScalableFonts, true);
    if (desktop::current().execDialog(d) != QDialog::Accepted) {
        registraErrore(0);
        return false;
    }
    const QFont f = d.selectedFont();
    // A font sized in pixels has a point size of -1 in Qt, so anything under 1 is taken as 10.
    const double punti = f.pointSizeF() < 1.0 ? 10.0 : f.pointSizeF();
    m_lngFontSize = qint32(num::roundHalfEven(punti, 0));
    m_strFontFaceName = f.family();
    // Qt's font dialog offers no colour, so this is reset at each choice.
    m_lngFontColor = 0;
    m_blnIsFontBold = f.weight() >= QFont::Bold;
    m_blnIsFontItalic = f.italic();
    // Bold gives 0x100, bold italic 0x300, regular 0x400, and italic without bold 0x600, as the
    // 0x400 marks the absence of bold.
    m_lngFontType = (m_blnIsFontBold ? 0x100 : 0x400) | (m_blnIsFontItalic ? 0x200 : 0);
    // A bold italic font reads "Italic", a regular one "".
    m_strFontStyle = m_blnIsFontItalic ? QStringLiteral("Italic") : m_blnIsFontBold ? QStringLiteral("Bold") : QString();
    return true;
}

qint32 clsDIALOGS::lngChooseColor(qint32 lplngNewColor)
{
    // The dialog's custom colours are the application's: the object's own go in and come back.
    for (int i = 0; i < QColorDialog::customCount() && i < m_coloriPersonalizzati.size(); ++i)
        QColorDialog::setCustomColor(i, colore(m_coloriPersonalizzati.at(i)));
    QColorDialog d(colore(lplngNewColor), proprietario());
    d.setObjectName(QStringLiteral("lngChooseColor"));
    d.setOption(QColorDialog::DontUseNativeDialog, true);
    const bool scelto = desktop::current().execDialog(d) == QDialog::Accepted;
    // Read back before the cancel is looked at, because the user can change the custom colours and
    // then cancel the choice itself.
    for (int i = 0; i < QColorDialog::customCount() && i < m_coloriPersonalizzati.size(); ++i)
        m_coloriPersonalizzati[i] = valore(QColorDialog::customColor(i));
    if (!scelto) {
        registraErrore(0);
        return -1;
    }
    m_lngColor = valore(d.selectedColor());
    return m_lngColor;
}

// The printer object only carries the values into the dialog and out again; the members change
// only on confirmation.
bool clsDIALOGS::blnPageSetup()
{
    QPrinter stampante;
    const QPageSize carta(QSizeF(millimetri(m_lngPaperWidth), millimetri(m_lngPaperHeight)), QPageSize::Millimeter);
    // QMarginsF takes left, top, right, bottom, while the arrays hold left, right, top, bottom:
    // hence the order 0, 2, 1, 3.
    const QMarginsF margini(millimetri(m_margini[0]), millimetri(m_margini[2]), millimetri(m_margini[1]),
                            millimetri(m_margini[3]));
    const QMarginsF minimi(millimetri(m_minimi[0]), millimetri(m_minimi[2]), millimetri(m_minimi[1]),
                           millimetri(m_minimi[3]));
    QPageLayout pagina(carta, QPageLayout::Portrait, margini, QPageLayout::Millimeter, minimi);
    stampante.setPageLayout(pagina);
    QPageSetupDialog d(&stampante, proprietario());
    d.setObjectName(QStringLiteral("blnPageSetup"));
    if (desktop::current().execDialog(d) != QDialog::Accepted) {
        registraErrore(0);
        return false;
    }
    const QPageLayout letta = stampante.pageLayout();
    const QSizeF mm = letta.pageSize().size(QPageSize::Millimeter);
    // Qt gives the page size as for an upright sheet, so width and height change places for
    // landscape: Letter on its side reads 11000 by 8500.
    m_lngPaperWidth = millesimi(letta.orientation() == QPageLayout::Landscape ? mm.height() : mm.width());
    m_lngPaperHeight = millesimi(letta.orientation() == QPageLayout::Landscape ? mm.width() : mm.height());
    const QMarginsF m = letta.margins(QPageLayout::Millimeter);
    const QMarginsF n = letta.minimumMargins();
    // The minimum margins come in the layout's own unit and cannot be asked for in another, so
    // they are converted here, as points unless the layout is in millimetres: 18 points * 25.4 /
    // 72 = 6.35 mm, or 250 thousandths.
    const double daPunti = letta.units() == QPageLayout::Millimeter ? 1.0 : 25.4 / 72.0;
    m_margini[0] = qint16(millesimi(m.left()));
    m_margini[1] = qint16(millesimi(m.right()));
    m_margini[2] = qint16(millesimi(m.top()));
    m_margini[3] = qint16(millesimi(m.bottom()));
    m_minimi[0] = qint16(millesimi(n.left() * daPunti));
    m_minimi[1] = qint16(millesimi(n.right() * daPunti));
    m_minimi[2] = qint16(millesimi(n.top() * daPunti));
    m_minimi[3] = qint16(millesimi(n.bottom() * daPunti));
    return true;
}

// The printer lives only for this call, so the caller learns whether the user confirmed and
// nothing of the settings chosen.
bool clsDIALOGS::blnPrintDialog()
{
    QPrinter stampante;
    QPrintDialog d(&stampante, proprietario());
    d.setObjectName(QStringLiteral("blnPrintDialog"));
    if (desktop::current().execDialog(d) != QDialog::Accepted) {
        registraErrore(0);
        return false;
    }
    return true;
}

// The box has no owner window, not even the one given to setLngHWnd, and its result is not looked
// at.
qint32 clsDIALOGS::flngShowAbout()
{
    const QString nome = QGuiApplication::applicationDisplayName() + u' ' + QStringLiteral(VELSOR_VERSION);
    QMessageBox box(QMessageBox::Information, nome, nome + (m_strAboutText.isEmpty() ? QString() : u'\n' + m_strAboutText),
                    QMessageBox::Ok, nullptr);
    box.setObjectName(QStringLiteral("flngShowAbout"));
    desktop::current().execDialog(box);
    return 1;
}

} // namespace archive::ui
