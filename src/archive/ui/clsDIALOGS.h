#pragma once

// The common dialogs behind one object: open and save a file, font, colour, page set-up, print,
// the about box and the folder browser, each a thin layer over Qt's own dialog run through the
// desktop (desktop::current), so a test answers it without a user.
//
// What holds:
//  - The last folders, file names and filter choices of the open and save dialogs are read from
//    the settings file's section "DIALOGS" when the object is made and written back when it goes
//    (with blnUsePersistence): "InitialDir", "LastOpenDir", "LastOpenFilter", "LastOpenFile",
//    "LastSaveDir", "LastSaveFilter", "LastSaveFile". A missing or empty folder reads as the
//    program folder, a missing file as "", a missing filter as 1.
//  - After a cancelled or failed open, save, font, colour, page set-up or print call the error is
//    recorded: lngDialogError the code (0 for a cancel), strDialogError its text ("General Codes
//    Failure" for 0); a code other than 0 is shown in a critical box "DIALOG ERROR" when
//    blnShowErrorMessages is on. The folder browser records nothing.
//  - Colours are numbers with red in the low byte, then green, then blue; margins and paper sizes
//    are thousandths of an inch.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QWidget;

namespace archive::ui {

// The text of a dialog error code, as the error record keeps it.
QString TestoErroreDialogo(qint32 codice);

class clsDIALOGS
{
public:
    // fileImpostazioni: where the remembered values live; empty: the user's configuration folder,
    // the program's file name and ".ini". cartellaProgramma: the folder the dialogs start from the
    // first time; empty: the program's own.
    explicit clsDIALOGS(const QString &fileImpostazioni = {}, const QString &cartellaProgramma = {});
    ~clsDIALOGS();
    clsDIALOGS(const clsDIALOGS &) = delete;
    clsDIALOGS &operator=(const clsDIALOGS &) = delete;

    QString fileImpostazioni() const { return m_fileImpostazioni; }

    // Behaviour.
    bool blnShowErrorMessages() const { return m_blnShowErrorMessages; }
    void setBlnShowErrorMessages(bool v) { m_blnShowErrorMessages = v; }
    bool blnUsePersistence() const { return m_blnUsePersistence; }
    void setBlnUsePersistence(bool v) { m_blnUsePersistence = v; }
    // The owner window of the dialogs; none: the window in front.
    QWidget *lngHWnd() const { return m_lngHWnd; }
    void setLngHWnd(QWidget *w) { m_lngHWnd = w; }
    QString strTitle() const { return m_strTitle; }
    void setStrTitle(const QString &t) { m_strTitle = t; }

    // The folder browser: only folders, open at strIniziale (the home folder when it is empty or
    // gone); the chosen one, or "" when cancelled.
    QString fstrBrowseForFolder(QWidget *lphWnd = nullptr, const QString &strIniziale = {}) const;

    // Open and save. The filter comes as label and pattern pairs separated by "|" ("Testi
    // (*.TXT)|*.TXT|Tutti i file (*.*)|*.*"); patterns of one pair are separated by ";".
    void setStrFilter(const QString &filtro);
    // The filter as kept: every "|" a null character, closed by two of them.
    QString strFilter() const { return m_strFilter; }
    QString strInitialDir() const { return m_strInitialDir; }
    void setStrInitialDir(const QString &d) { m_strInitialDir = d; }
    qint32 lngMaxFileNameBuffer() const { return m_lngMaxFileNameBuffer; }
    void setLngMaxFileNameBuffer(qint32 n) { m_lngMaxFileNameBuffer = n; }
    bool blnAllowMultipleFileSelect() const { return m_blnAllowMultipleFileSelect; }
    void setBlnAllowMultipleFileSelect(bool v) { m_blnAllowMultipleFileSelect = v; }
    bool blnCreatePrompt() const { return m_blnCreatePrompt; }
    void setBlnCreatePrompt(bool v) { m_blnCreatePrompt = v; }
    // Kept; the save dialog adds it to a name typed without an extension.
    void setStrDefaultExt(const QString &e) { m_strDefaultExt = e; }

    // The chosen file's full name, or "" (cancelled, or a name longer than lngMaxFileNameBuffer).
    // With several files chosen: their names alone, each followed by a null character, and one
    // more; fstrReturnSingleFileName gives each full name. The argument is not read: the dialog
    // starts at strInitialDir, else at the last folder of that dialog. After the call
    // strInitialDir is the last folder of that dialog.
    QString strGetOpenFileName(const QString &lpstrInitialDir = {});
    QString strGetSaveFileName(const QString &lpstrInitialDir = {});
    qint32 lngNumFilesSelected() const { return m_lngNumFilesSelected; }
    QString fstrReturnSingleFileName(int intFile) const;
    QString strLastOpenFile() const { return m_strLastOpenFile; }
    QString strLastOpenFolder() const { return m_strLastOpenFolder; }
    qint32 lngLastOpenFilter() const { return m_lngLastOpenFilter; }
    QString strLastSaveFile() const { return m_strLastSaveFile; }
    QString strLastSaveFolder() const { return m_strLastSaveFolder; }
    qint32 lngLastSaveFilter() const { return m_lngLastSaveFilter; }

    // Font: true when one was chosen.
    bool blnChooseFont();
    QString strFontFaceName() const { return m_strFontFaceName; }
    qint32 lngFontSize() const { return m_lngFontSize; }
    qint32 lngFontColor() const { return m_lngFontColor; }
    QString strFontStyle() const { return m_strFontStyle; }
    qint32 lngFontType() const { return m_lngFontType; }
    bool blnIsFontBold() const { return m_blnIsFontBold; }
    bool blnIsFontItalic() const { return m_blnIsFontItalic; }

    // Colour, starting at the one given: the chosen colour, or -1. The custom colours the dialog
    // changes stay for the object's later calls.
    qint32 lngChooseColor(qint32 lplngNewColor);
    qint32 lngColor() const { return m_lngColor; }
    void setLngColor(qint32 c) { m_lngColor = c; }

    // Page set-up over the paper and margin values: true when confirmed, the values read back.
    bool blnPageSetup();
    qint16 intLeftMargin() const { return m_margini[0]; }
    qint16 intRightMargin() const { return m_margini[1]; }
    qint16 intTopMargin() const { return m_margini[2]; }
    qint16 intBottomMargin() const { return m_margini[3]; }
    void setIntLeftMargin(qint16 v) { m_margini[0] = v; }
    void setIntRightMargin(qint16 v) { m_margini[1] = v; }
    void setIntTopMargin(qint16 v) { m_margini[2] = v; }
    void setIntBottomMargin(qint16 v) { m_margini[3] = v; }
    qint16 intMinMarginLeft() const { return m_minimi[0]; }
    qint16 intMinMarginRight() const { return m_minimi[1]; }
    qint16 intMinMarginTop() const { return m_minimi[2]; }
    qint16 intMinMarginBottom() const { return m_minimi[3]; }
    void setIntMinMarginLeft(qint16 v) { m_minimi[0] = v; }
    void setIntMinMarginRight(qint16 v) { m_minimi[1] = v; }
    void setIntMinMarginTop(qint16 v) { m_minimi[2] = v; }
    void setIntMinMarginBottom(qint16 v) { m_minimi[3] = v; }
    qint32 lngPaperWidth() const { return m_lngPaperWidth; }
    qint32 lngPaperHeight() const { return m_lngPaperHeight; }

    // Print dialog: true when confirmed.
    bool blnPrintDialog();
    // The about box: the program's name and version, and strAboutText below them; 1 once shown.
    qint32 flngShowAbout();
    void setStrAboutText(const QString &t) { m_strAboutText = t; }

    qint32 lngDialogError() const { return m_lngDialogError; }
    QString strDialogError() const { return m_strDialogError; }

private:
    QWidget *proprietario() const;
    QStringList filtriQt() const;
    void registraErrore(qint32 codice);
    void leggiValori();
    void scriviValori() const;

    QString m_fileImpostazioni;
    QString m_cartellaProgramma;
    bool m_blnShowErrorMessages = true;
    bool m_blnUsePersistence = true;
    QWidget *m_lngHWnd = nullptr;
    QString m_strTitle;
    QString m_strFilter;
    QString m_strInitialDir;
    QString m_strLastOpenFolder, m_strLastSaveFolder, m_strLastOpenFile, m_strLastSaveFile;
    qint32 m_lngLastOpenFilter = 1, m_lngLastSaveFilter = 1;
    qint32 m_lngMaxFileNameBuffer = 250;
    bool m_blnAllowMultipleFileSelect = false;
    bool m_blnCreatePrompt = false;
    QString m_strDefaultExt;
    qint32 m_lngNumFilesSelected = 0;
    QStringList m_nomiScelti;
    qint32 m_lngColor = 192 | 192 << 8 | 192 << 16;
    QList<qint32> m_coloriPersonalizzati;
    qint32 m_lngFontSize = 10;
    QString m_strFontFaceName;
    qint32 m_lngFontColor = 0;
    QString m_strFontStyle;
    qint32 m_lngFontType = 1024;
    bool m_blnIsFontBold = false, m_blnIsFontItalic = false;
    qint16 m_margini[4] = {500, 500, 500, 500};
    qint16 m_minimi[4] = {250, 250, 250, 250};
    qint32 m_lngPaperWidth = 8500, m_lngPaperHeight = 11000;
    QString m_strAboutText;
    qint32 m_lngDialogError = 0;
    QString m_strDialogError = QStringLiteral("N/A");
};

} // namespace archive::ui
