#include "sgk/web/MedulaYanPaneli.h"

#include "sgk/web/OneriDugmeleri.h"
#include "ui/WindowRegistry.h"

#include <QDialog>
#include <QGridLayout>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

TMedulaYanPaneli::TMedulaYanPaneli(QWidget *aParent) : QWidget(aParent)
{
    setObjectName(QStringLiteral("pnlYan"));
    // Three rows, so the screen fits a 1024-pixel screen.
    auto *yan = new QGridLayout(this);
    yan->setContentsMargins(0, 0, 0, 0);
    // Each button with the window it opens (empty: the screen's own action).
    const QList<QPair<const char *, QPair<QString, QString>>> dugmeler{
        {"btnTahsilat", {QStringLiteral("Tahsilat"), QStringLiteral("TFReceteSatisTahsilat")}},
        {"btnTarifYazdir", {QStringLiteral("İlaç Tarif Yazdır"), QStringLiteral("TFUrunTarif")}},
        {"btnVademecumEtkilesim", {QStringLiteral("Vademecum Etkileşim"), QStringLiteral("TFVademecumEtkilesim")}},
        {"btnKontrol", {QStringLiteral("Kontrol Edilmedi"), QString()}},
        {"btnNotlar", {QStringLiteral("Notlar"), QString()}},
        {"btnBorcIlac", {QStringLiteral("Borç İlaç"), QStringLiteral("TFSGKBorcIlac")}},
        {"btnHastaTC", {QStringLiteral("Hasta TC."), QStringLiteral("TFHastaSec")}},
        {"btnTeslimTc", {QStringLiteral("Teslim TC. - F9"), QStringLiteral("TFHastaSec")}},
        {"btnRaporlar", {QStringLiteral("Raporlar"), QStringLiteral("TFSGKRaporluIlacKontrol")}},
        {"cxButton3", {QStringLiteral("RR Hasta İlaçları"), QString()}},
        {"btnRapIlac", {QStringLiteral("Rap. Reçete Giriş Tarihi Aç"), QString()}},
    };
    FOneriDugmeleri = new TOneriDugmeleri(this);
    const QList<QPushButton *> oneri{FOneriDugmeleri->btnVademecumOneri(), FOneriDugmeleri->btnKurumIskontosu(),
                                     FOneriDugmeleri->btnVademecumLabaSaba()};
    const int satirda = int(dugmeler.size() + oneri.size() + 2) / 3;
    int sira = 0;
    for (const auto &[ad, tanim] : dugmeler) {
        auto *b = new QPushButton(tanim.first, this);
        b->setObjectName(QLatin1String(ad));
        // A window of another library waits for its registration.
        b->setProperty("kayitli", tanim.second.isEmpty() || TWindowRegistry::Instance().IsRegistered(tanim.second));
        b->setEnabled(b->property("kayitli").toBool());
        yan->addWidget(b, sira / satirda, sira % satirda);
        ++sira;
        if (qstrcmp(ad, "btnNotlar") == 0)
            connect(b, &QPushButton::clicked, this, [this] { NotlarPenceresi(); });
        else
            connect(b, &QPushButton::clicked, this, [this, ad = QString::fromLatin1(ad)] { Q_EMIT Basildi(ad); });
    }
    for (QPushButton *b : oneri) {
        yan->addWidget(b, sira / satirda, sira % satirda);
        ++sira;
    }
    FOneriDugmeleri->PencereVar(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFVademecumStokOneri")),
                                TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFVademecumLabaSaba")));
    yan->setColumnStretch(satirda, 1);

    // The patient's notes, in a small window of their own; the button blinks while there are some.
    FmemNotlar = new QTextEdit(this);
    FmemNotlar->setObjectName(QStringLiteral("memNotlar"));
    FmemNotlar->setReadOnly(true);
    FmemNotlar->hide();
    FtmrNotlar = new QTimer(this);
    FtmrNotlar->setObjectName(QStringLiteral("tmrNotlar"));
    FtmrNotlar->setInterval(1000);
    connect(FtmrNotlar, &QTimer::timeout, this, [this] {
        FNotYaniyor = !FNotYaniyor;
        Dugme(QStringLiteral("btnNotlar"))->setStyleSheet(FNotYaniyor ? QStringLiteral("color:#ff0000;font-weight:bold")
                                                                       : QStringLiteral("color:#000000"));
    });
}

QPushButton *TMedulaYanPaneli::Dugme(const QString &aAd) const
{
    return findChild<QPushButton *>(aAd);
}

void TMedulaYanPaneli::NotlarPenceresi()
{
    QDialog d(this);
    d.setWindowTitle(QStringLiteral(" Notlar"));
    auto *l = new QVBoxLayout(&d);
    auto *m = new QTextEdit(&d);
    m->setReadOnly(true);
    m->setPlainText(FmemNotlar->toPlainText());
    l->addWidget(m);
    auto *kapat = new QPushButton(QStringLiteral("Kapat"), &d);
    l->addWidget(kapat);
    connect(kapat, &QPushButton::clicked, &d, &QDialog::accept);
    d.resize(360, 240);
    d.exec();
}

void TMedulaYanPaneli::KontrolDurumunuGoster(bool aEnabled, bool aKontrol, const QDateTime &aZaman)
{
    for (const char *ad : {"btnKontrol", "btnTahsilat", "btnVademecumEtkilesim"})
        if (QPushButton *b = Dugme(QLatin1String(ad)))
            b->setEnabled(aEnabled && b->property("kayitli").toBool());
    Dugme(QStringLiteral("btnKontrol"))
        ->setText(!aKontrol ? QStringLiteral("Kontrol Edilmedi")
                            : (aZaman.isValid() ? aZaman : QDateTime::currentDateTime()).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
}

void TMedulaYanPaneli::KayitDugmeleriniAc()
{
    for (const char *ad : {"btnTarifYazdir", "btnBorcIlac"})
        if (QPushButton *b = Dugme(QLatin1String(ad)))
            b->setEnabled(b->property("kayitli").toBool());
}

void TMedulaYanPaneli::Sifirla()
{
    KontrolDurumunuGoster(false, false);
    NotlariGoster(QString());
}

void TMedulaYanPaneli::NotlariGoster(const QString &aNotlar)
{
    FmemNotlar->clear();
    FtmrNotlar->stop();
    FNotYaniyor = false;
    QPushButton *b = Dugme(QStringLiteral("btnNotlar"));
    if (aNotlar.isEmpty()) {
        b->setEnabled(false);
        b->setStyleSheet(QString());
        return;
    }
    FmemNotlar->setPlainText(aNotlar);
    b->setEnabled(true);
    FtmrNotlar->start();
}

void TMedulaYanPaneli::RaporluGirisDugmesi(const QString &aBaslik)
{
    Dugme(QStringLiteral("btnRapIlac"))->setText(aBaslik);
}
