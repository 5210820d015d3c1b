#pragma once

// "Inserimento tasso usura" / "Modifica tasso usura": the modal editor of one usury row. Every
// row written here is the user's, in Euro. The categories offered are the eleven of its option
// list, then the others of the archive (those published since 2010). Esc does not close it and
// it forwards no function keys; it never stores its placement.

#include "foundation/Globali.h"
#include "rate_tables/TassiUsura.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace campi {
class CampoData;
}

namespace rate_tables {

class CampoNumero;

class AggUsura : public QDialog
{
    Q_OBJECT
public:
    // lngIDTassoUsura: the row to modify, nothing for a new one. When the row cannot be read the
    // reason is shown and bCaricata is false: the caller does not show the dialog.
    AggUsura(StatoGlobale &g, std::optional<qint32> lngIDTassoUsura, QWidget *parent = nullptr);

    bool bCaricata = true;
    campi::CampoData *txtDal;
    campi::CampoData *txtAl;
    QToolButton *cmdCalendario;
    QToolButton *cmdCalendarioAl;
    CampoNumero *txtImportoMinimo;
    CampoNumero *txtImportoMassimo;
    CampoNumero *txtTasso;
    QList<QRadioButton *> optCategorie; // in the order of CategorieEditor
    QPushButton *cmdMenu[2];

    // The option selected, -1 for none.
    int categoriaScelta() const;
    void Registra();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    StatoGlobale &m_g;
    std::optional<qint32> m_id;
    QList<CategoriaOperazione> m_categorie;
    QButtonGroup *m_gruppo;
};

} // namespace rate_tables
