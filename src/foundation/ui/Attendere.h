#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// The small wait window shown while an export fills its Word document: no title bar, above
// every other window, centred on the screen, not in the task bar.
class Attendere : public QWidget
{
public:
    explicit Attendere(QWidget *parent = nullptr);

    QString testo() const;

private:
    QLabel *m_lblMessaggio;
};

// For EsportazioneWord::mostraAttesa: shows a wait window on true, removes it on false.
std::function<void(bool)> AttesaWord();
