/*
 * Shows the coloured-prescription site in a dialog and leaves the work on its pages to a
 * TRenkliReceteSorgusu bound to the same view. The constructor builds the widgets, connects the
 * query's signals and starts the query at once. The security code goes to the query when the user
 * presses the login button; status texts and rows come back as signals. A finished result is
 * announced to listeners first and then, if wanted, opened in the patient-drug window.
 */
#include "sgk/web/FRenkliReceteSorgu.h"

#include "common/ToolsDialogs.h"
#include "sgk/web/RenkliReceteSorgusu.h"
#include "sgk/web/SayfaOkuyucu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

TFRenkliReceteSorgu::TFRenkliReceteSorgu(QWidget *aOwner, const QString &aTcKimlikNo) : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Renkli Reçete"));
    setObjectName(QStringLiteral("TFRenkliReceteSorgu"));
    auto *layout = new QVBoxLayout(this);
    FWeb = new QWebEngineView(this);
    FWeb->setObjectName(QStringLiteral("RREmbeddedWB"));
    FWeb->setPage(new QWebEnginePage(Tools::RenkliReceteProfili(), FWeb));
    FWeb->setMinimumSize(1000, 500);
    layout->addWidget(FWeb, 1);
    auto *alt = new QHBoxLayout;
    alt->addWidget(new QLabel(QStringLiteral("Güvenlik Kodu"), this));
    FedtKod = new QLineEdit(this);
    FedtKod->setObjectName(QStringLiteral("edtGuvenlikKodu"));
    alt->addWidget(FedtKod);
    FbtnGiris = new QPushButton(QStringLiteral("Giriş"), this);
    FbtnGiris->setObjectName(QStringLiteral("btnGiris"));
    alt->addWidget(FbtnGiris);
    FlblDurum = new QLabel(this);
    FlblDurum->setObjectName(QStringLiteral("lblDurum"));
    alt->addWidget(FlblDurum, 1);
    auto *vazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    vazgec->setObjectName(QStringLiteral("btnVazgec"));
    auto *tamam = new QPushButton(QStringLiteral("&Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    alt->addWidget(vazgec);
    alt->addWidget(tamam);
    layout->addLayout(alt);
    FSorgu = new TRenkliReceteSorgusu(FWeb, this);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(FbtnGiris, &QPushButton::clicked, this, &TFRenkliReceteSorgu::GirisClick);
    connect(FSorgu, &TRenkliReceteSorgusu::Durum, FlblDurum, &QLabel::setText);
    // Listeners are told before the patient-drug window opens, so they do not have to wait for it
    // to close. The window gets a list of its own, copied from the query, and owns it.
    connect(FSorgu, &TRenkliReceteSorgusu::SonucOkundu, this, [this] {
        Q_EMIT SonucOkundu();
        if (SonucPenceresiAc)
            TFRReceteHastaIlac::Execute(this, std::make_unique<QList<TSGKRRHastaIlacDto>>(FSorgu->Sonuc()));
    });
    // Started last, when the connections exist; a status or result reported right at the start
    // would otherwise be lost.
    FSorgu->Basla(aTcKimlikNo);
}

TFRenkliReceteSorgu::~TFRenkliReceteSorgu()
{
    // The view and its page go here, while the dialog's other children, the query among them, are
    // still alive.
    delete FWeb;
}

void TFRenkliReceteSorgu::Sorgula(QWidget *aOwner, const QString &aTcKimlikNo)
{
    TFRenkliReceteSorgu d(aOwner, aTcKimlikNo);
    // exec() returns when the user closes the dialog, so the local object lives exactly as long as
    // it is on screen.
    d.exec();
}

int TFRenkliReceteSorgu::IslemSirasi() const
{
    return FSorgu->IslemSirasi();
}

const QList<TSGKRRHastaIlacDto> &TFRenkliReceteSorgu::Sonuc() const
{
    return FSorgu->Sonuc();
}

void TFRenkliReceteSorgu::GirisClick()
{
    // The query answers with the reason it refuses the login; an empty answer means there is
    // nothing to tell the user.
    const QString engel = FSorgu->GirisYap(FedtKod->text());
    if (!engel.isEmpty())
        Tools::MessageDialog(QStringLiteral("Uyarı"), engel);
}

QList<TSGKRRHastaIlacDto> TFRenkliReceteSorgu::SonucuOku(const TSayfaGoruntusu &aSayfa)
{
    return TRenkliReceteSorgusu::SonucuOku(aSayfa);
}
