#pragma once

// The exit screen: the start screen's look, a farewell and a reminder to save the archive.
// Its answer is strAzione: "OK" ("&Conferma chiusura") or "Annulla" ("&Riprendi", Esc, and the
// title-bar box).

#include "foundation/Globali.h"

#include <QDialog>

class QPushButton;

namespace finestre {
class RigaIndici;
}

class Chiusura : public QDialog
{
    Q_OBJECT
public:
    explicit Chiusura(StatoGlobale &g, QWidget *parent = nullptr);

    QString strAzione = QStringLiteral("Annulla");

    finestre::RigaIndici *rigaIndici() const { return m_riga; }

protected:
    void done(int r) override;

private:
    StatoGlobale &m_g;
    finestre::RigaIndici *m_riga = nullptr;
};
