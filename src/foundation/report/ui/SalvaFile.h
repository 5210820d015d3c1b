#pragma once

// SalvaFile: the small modal dialog "Salva" in which the user picks a folder and types the name
// of a report file to write. It only chooses the path: it creates, checks and overwrites nothing
// and adds no extension; the caller does all that.
//
// Calling order: set strNomeFileSuggerito and strPercorsoIniziale, exec(), read strNomeFile():
// the folder joined with the typed name, or the empty text when the user cancelled (Annulla, Esc
// or the close box).

#include <QDialog>
#include <functional>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

class SalvaFile : public QDialog
{
    Q_OBJECT
public:
    explicit SalvaFile(QWidget *parent = nullptr);

    QString strNomeFileSuggerito;
    QString strPercorsoIniziale; // empty: the lists stay where they are
    // Placement from "Finestre.ini", F1 help, the function keys and the warning box, given by
    // the opener. caricaPosizione answers false when nothing was stored: the dialog then takes
    // half the screen, centred 815 twips above the middle.
    std::function<bool(QWidget &)> caricaPosizione;
    std::function<void(QWidget &)> salvaPosizione;
    std::function<void()> mostraGuida;
    std::function<void(QWidget &, QKeyEvent &)> tastiFunzione;
    std::function<void(const QString &)> msgAttenzione; // MsgAttenzione; unset: a message box

    QString strNomeFile() const { return m_answer; }
    // The folder of the answer, as the folder list shows it.
    QString percorsoCorrente() const;
    void impostaPercorso(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The warning for an empty name; a seam for tests.
    virtual void avvisa(const QString &text);

private:
    void conferma();
    void annulla();
    // Keeps the chosen folder in sight while the folder list fills in around it.
    void mostraPercorso();

    QLineEdit *m_txtFile;
    QTreeView *m_dir1;
    QComboBox *m_drive1;
    QFileSystemModel *m_model;
    QString m_answer;
    QString m_percorsoMostrato; // the folder to keep in sight until the user moves in the list
    bool m_opened = false;
};
