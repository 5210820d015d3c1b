#pragma once

#include <QString>

class QWidget;

// The two kinds of box the payments tab and the bracket editor show besides the program's
// notices: both go through the desktop, so tests answer them.
namespace case_form {

// Yes and No, No preselected, the question icon, the program's title.
bool DomandaSiNo(const QString &testo, QWidget *parent = nullptr);
// An information box captioned "Attenzione" with OK (the cumulation warnings).
void InformazioneAttenzione(const QString &testo, QWidget *parent = nullptr);

// A message raised while the user is typing takes none of the keys typed before it appeared:
// while this object lives, the keys (and clicks) already on their way are dropped until the user
// has paused (a short quiet time, at most about a second), so none of them answers the box; when
// a dialog then comes on screen, the keys of its first moments are dropped too (no one reads a
// question that fast), and so are the releases and repeats of a key held down since before it.
// Keys after that reach the box as usual.
class TastiAnticipatiScartati
{
public:
    TastiAnticipatiScartati();
    ~TastiAnticipatiScartati();
    TastiAnticipatiScartati(const TastiAnticipatiScartati &) = delete;
    TastiAnticipatiScartati &operator=(const TastiAnticipatiScartati &) = delete;

    // How many input events were dropped (tests).
    int scartati() const;

private:
    class Filtro;
    Filtro *m_filtro;
};

} // namespace case_form
