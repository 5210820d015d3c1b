#pragma once

// The update notice: the state of the indices and of the program, and the choice to update now.
// strAzione: "Aggiorna" ("Aggiorna ora"), "Annulla" ("Aggiorna in seguito" and the close box).

#include "foundation/Globali.h"

#include <QDialog>

class QLabel;

class msgAggiornamento : public QDialog
{
    Q_OBJECT
public:
    explicit msgAggiornamento(StatoGlobale &g, QWidget *parent = nullptr);

    bool bIndiciDaAggiornare = false;
    bool bEseguibileDaAggiornare = false;
    QString strEventoChiamante;
    QString strAzione = QStringLiteral("Annulla");

    void Apri();

    QLabel *lblAggiornaIndici = nullptr;
    QLabel *lblAggiornaEseguibile = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
};
