#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class QPushButton;
class QTextEdit;
class QTimer;
class TOneriDugmeleri;

// The Medula screen's side panel: its buttons (object names as the screen's
// tests and the windows' registrations know them), the patient's notes
// with their blinking button, and the suggestion buttons. A button of a
// window of another library waits for that window's registration. What a
// button does is the screen's: the panel says which one was pressed.
class TMedulaYanPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TMedulaYanPaneli(QWidget *aParent = nullptr);

    QPushButton *Dugme(const QString &aAd) const;
    TOneriDugmeleri *OneriDugmeleri() const { return FOneriDugmeleri; }

    // The control, collection and interaction buttons enabled (each also
    // waiting for its window); the control button reads "Kontrol Edilmedi",
    // or the control time (now when none is given).
    void KontrolDurumunuGoster(bool aEnabled, bool aKontrol, const QDateTime &aZaman = {});
    // The buttons of a prescription just saved ("İlaç Tarif Yazdır", "Borç İlaç").
    void KayitDugmeleriniAc();
    // The control off, the notes gone.
    void Sifirla();
    // The patient's notes (empty: none): "Notlar" enabled and blinking while there are some.
    void NotlariGoster(const QString &aNotlar);
    // The "Rap. Reçete Giriş Tarihi" button's caption.
    void RaporluGirisDugmesi(const QString &aBaslik);

Q_SIGNALS:
    // The object name of the button pressed ("btnTahsilat", "btnKontrol", …).
    void Basildi(const QString &aAd);

private:
    void NotlarPenceresi();

    TOneriDugmeleri *FOneriDugmeleri;
    QTextEdit *FmemNotlar;
    QTimer *FtmrNotlar;
    bool FNotYaniyor = false;
};
