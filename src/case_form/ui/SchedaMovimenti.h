#pragma once

// The content of the case window's tab "Pagamenti e/o Nuovi Capitali": the movements grid with
// its counters and instructions, the entry mode (free, or assisted for repeated amounts) with
// its periodicity, and the applied-rate captions. The case window adds its own commands (the
// implied-rate button, the calculate button) in areaComandi().

#include "case_form/MovimentiModel.h"
#include "case_form/ui/GrigliaMovimenti.h"

#include <QWidget>
#include <array>
#include <memory>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QToolButton;

namespace case_form {

class SchedaMovimenti : public QWidget
{
    Q_OBJECT
public:
    // With a model of its own, or over the case window's.
    explicit SchedaMovimenti(QWidget *parent = nullptr);
    explicit SchedaMovimenti(MovimentiModel &model, QWidget *parent = nullptr);

    MovimentiModel &modello() { return m_model; }
    GrigliaMovimenti *griglia() const { return m_griglia; }
    QHBoxLayout *areaComandi() const { return m_areaComandi; }

    // The case's view as the wizard left it; also the applied-rate captions.
    void ImpostaContesto(const ContestoGriglia &contesto);
    // The preference "MostraPulsantiAiuto": the help buttons at the corners of the three frames
    // show, and the frame captions leave room for them, only when it holds.
    void ImpostaMostraPulsantiAiuto(bool mostra);
    // The help buttons: 27 the entry mode, 29 the periodicity, 31 the movements entered.
    QToolButton *imgHelp(int i) const;

    // AggiornaContatoriMovimenti: the frame caption and the two counters.
    void AggiornaContatoriMovimenti();

    ModoInserimento modoInserimento() const;
    // The month step of the periodicity chosen (1, 2, 3, 4, 6 or 12): intMesiDaAggiungere.
    int mesiIncremento() const;
    QRadioButton *optTipoInserimento(int i) const { return m_optTipoInserimento.at(size_t(i)); }
    QRadioButton *optIncremento(int i) const { return m_optIncremento.at(size_t(i)); }
    QGroupBox *frmPeriodicita() const { return m_frmPeriodicita; }
    QGroupBox *fraVisualizzazioneMovimenti() const { return m_fraMovimenti; }
    QLabel *lblMov_Capitali() const { return m_lblCapitali; }
    QLabel *lblMov_Pagamenti() const { return m_lblPagamenti; }
    QLabel *lblTassoApplicato() const { return m_lblTassoApplicato; }
    QLabel *lblTassoApplicato_Deb() const { return m_lblTassoApplicato_Deb; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    SchedaMovimenti(std::unique_ptr<MovimentiModel> proprio, MovimentiModel *model, QWidget *parent);
    void sceltoTipoInserimento();

    std::unique_ptr<MovimentiModel> m_proprio;
    MovimentiModel &m_model;
    GrigliaMovimenti *m_griglia;
    QHBoxLayout *m_areaComandi;
    QGroupBox *m_fraMovimenti;
    QGroupBox *m_frame7;
    QGroupBox *m_frmPeriodicita;
    QLabel *m_lblCapitali;
    QLabel *m_lblPagamenti;
    QLabel *m_lblTassoApplicato;
    QLabel *m_lblTassoApplicato_Deb;
    std::array<QRadioButton *, 2> m_optTipoInserimento{};
    std::array<QRadioButton *, 6> m_optIncremento{};
    std::array<QToolButton *, 3> m_imgHelp{};   // 27, 29, 31
    bool m_bMostraPulsantiAiuto = true;
};

} // namespace case_form
