#pragma once

#include "tracking/forms/FKarekodSorgulama.h"

#include <QObject>
#include <QUrl>

class QWebEngineView;

// The ownership query of the data-matrix query screen in a browser on the
// drug-tracking portal's profile: each loaded page is told by its text; the
// login page gets the credentials (only over https on the query's host,
// once), the query page the pack, the result page gives its cells.
class TSahiplikSorgusu : public QObject, public ISahiplikSorgusu {
    Q_OBJECT
public:
    explicit TSahiplikSorgusu(QWidget *aSahibi);
    ~TSahiplikSorgusu() override;

    QWidget *Tarayici() override;
    QWebEngineView *View() const { return FView; }
    void Sorgula(const QString &aUrunSorgulama, const QString &aKullanici, const QString &aSifre, const QString &aGtin,
                 const QString &aSeriNo, std::function<void(const QStringList &aHucreler)> aSonuc,
                 std::function<void(const QString &aHata)> aHata) override;

private:
    void SayfaYuklendi(bool aTamam);
    void SayfaOku(const QString &aHtml);
    void Bitir(const QString &aHata, const QStringList &aHucreler = {});

    QWebEngineView *FView; // the owner's child
    QUrl FBaslangic;
    QString FKullanici, FSifre, FGtin, FSeriNo;
    std::function<void(const QStringList &)> FSonuc;
    std::function<void(const QString &)> FHata;
    bool FAcik = false;
    bool FGirisYapildi = false;
    bool FSorguYapildi = false;
};
