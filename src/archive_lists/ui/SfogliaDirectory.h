#pragma once

// "Directory": the folder picker of the import window. The folder list opens on the folder the
// path field names (and its disk in the list of disks); the read-only box above the list shows
// the folder chosen in it, and stays empty until the user picks one. "&Conferma" writes that box
// into the path field, "&Annulla" and Esc close without writing.

#include "foundation/Globali.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace archive_lists {

class SfogliaDirectory : public QDialog
{
    Q_OBJECT
public:
    // txtPercorsoPrecedente: the import window's path field, read at opening and written by
    // "&Conferma".
    SfogliaDirectory(const StatoGlobale &g, QLineEdit &txtPercorsoPrecedente, QWidget *parent = nullptr);

    QLineEdit *txtDir;
    QTreeView *Dir1;
    QComboBox *Drive1;
    QPushButton *cmdMenu[2];

    // The folder list on a folder (the nearest existing one above it when it is missing).
    void ImpostaCartella(const QString &cartella);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    void mostraObiettivo();

    QLineEdit &m_campo;
    QString m_obiettivo;
    QFileSystemModel *m_modello;
    bool m_posizionata = false;
};

// Runs the picker over the field, through the desktop (tests answer it there).
void ApriSfogliaDirectory(const StatoGlobale &g, QLineEdit &txtPercorsoPrecedente, QWidget *parent);

} // namespace archive_lists
