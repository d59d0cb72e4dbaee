/*
 * Runs a two-page dialog that gathers the settings for filling the order list by a rule. The first
 * page offers the rules, and KuralSec keeps the chosen one in FTip, opens the filter page and
 * brings up the OK button. btnOkClick then copies FTip and the filter values into the form result,
 * which is where the caller reads them. Cancelling leads from the filter page back to the rule
 * page and only from there out of the window, and Escape takes the same path.
 */
#include "stock/forms/FSiparisHazirlamaOtomatik.h"

#include "common/ApplicationConsts.h"
#include "stock/StokService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/providers/EntityProviders.h"
#include "ui/providers/StokUrunGrubuProvider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kBaslik = QStringLiteral("Otomatik Sipariş Hazırlama");

} // namespace

TFSiparisHazirlamaOtomatik::TFSiparisHazirlamaOtomatik(QWidget *aOwner)
    : TFRepoInput(aOwner), FStokService(std::make_unique<TStokService>())
{
    setObjectName(QStringLiteral("FSiparisHazirlamaOtomatik"));
    setWindowTitle(kBaslik);
    Sayfalar = new QStackedWidget(this);
    tsSecenek1 = new QWidget(Sayfalar);
    tsSecenek1->setObjectName(QStringLiteral("tsSecenek1"));
    tsSecenek2 = new QWidget(Sayfalar);
    tsSecenek2->setObjectName(QStringLiteral("tsSecenek2"));
    Sayfalar->addWidget(tsSecenek1);
    Sayfalar->addWidget(tsSecenek2);

    auto *kurallar = new QVBoxLayout(tsSecenek1);
    // Object names by rule number: rule 4 takes adlar[3], "btnCompleteMinimum". The order has to
    // follow the values of TOtomatikSiparisHazirlamaTipi, because the caption comes from the enum
    // and the name from this array.
    const char *const adlar[] = {"btnOutOfStock",      "btnAverage",         "btnBelowMinimum",
                                 "btnCompleteMinimum", "btnCompleteMaximum", "btnCompleteMaximumBelowMinimum"};
    for (int tip = 1; tip <= 6; ++tip) {
        auto *b = new QPushButton(EnumCaption(TOtomatikSiparisHazirlamaTipi(tip)), tsSecenek1);
        b->setObjectName(QString::fromLatin1(adlar[tip - 1]));
        b->setProperty("Tag", tip);
        connect(b, &QPushButton::clicked, this, [this, tip] { KuralSec(tip); });
        kurallar->addWidget(b);
    }

    auto *filtre = new QGridLayout(tsSecenek2);
    lcbUrunGrubu = new TNorvik_cxEntityComboBox(tsSecenek2);
    lcbUrunGrubu->setObjectName(QStringLiteral("lcbUrunGrubu"));
    lcbFirma = new TNorvik_cxEntityComboBox(tsSecenek2);
    lcbFirma->setObjectName(QStringLiteral("lcbFirma"));
    dedBaslangicTarih = new TNorvik_cxDateEdit(tsSecenek2);
    dedBaslangicTarih->setObjectName(QStringLiteral("dedBaslangicTarih"));
    dedBitisTarih = new TNorvik_cxDateEdit(tsSecenek2);
    dedBitisTarih->setObjectName(QStringLiteral("dedBitisTarih"));
    sedGun = new TNorvik_cxSpinEdit(tsSecenek2);
    sedGun->setObjectName(QStringLiteral("sedGun"));
    sedGun->setDecimals(0);
    sedGun->setRange(0, 3650);
    sedGun->setValue(30);
    // Adds one labelled row and returns the label with its field, so that KuralSec can hide both
    // together through FTarihler and FGun. The group and firm rows drop the returned list because
    // they stay visible for every rule.
    auto satir = [&](int aSatir, const char *aEtiket, QWidget *aKontrol) {
        auto *l = new QLabel(QString::fromUtf8(aEtiket), tsSecenek2);
        l->setBuddy(aKontrol);
        filtre->addWidget(l, aSatir, 0);
        filtre->addWidget(aKontrol, aSatir, 1);
        return QList<QWidget *>{l, aKontrol};
    };
    satir(0, "Ürün Grubu", lcbUrunGrubu);
    satir(1, "Firma İsmi", lcbFirma);
    FTarihler << satir(2, "Başlangıç Tarihi", dedBaslangicTarih) << satir(3, "Bitiş Tarihi", dedBitisTarih);
    FGun << satir(4, "Kaç Günlük", sedGun);
    // The period starts as the last month up to today. addMonths falls back to the last day of a
    // shorter month, so 31 March gives 28 or 29 February.
    dedBaslangicTarih->SetDate(QDate::currentDate().addMonths(-1));
    dedBitisTarih->SetDate(QDate::currentDate());
    lcbUrunGrubu->SetProvider(std::make_shared<TStokUrunGrubuProvider>(FStokService->UrunGrubuService()), false, false);
    lcbUrunGrubu->setCurrentIndex(-1);
    lcbFirma->SetProvider(std::make_shared<TStokFirmaProvider>(FStokService->FirmaService(), QStringLiteral("Aciklama")),
                          false, false);
    lcbFirma->setCurrentIndex(-1);

    btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setVisible(false);
    btnCancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnOk);
    alt->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Sayfalar);
    layout->addLayout(alt);
    // The result stands at Cancel from the start and turns to Ok only in btnOkClick.
    FormResult()->SetResult(FormResultCode::Cancel);
}

TFSiparisHazirlamaOtomatik::~TFSiparisHazirlamaOtomatik() = default;

void TFSiparisHazirlamaOtomatik::KuralSec(int aTip)
{
    FTip = aTip;
    setWindowTitle(EnumCaption(TOtomatikSiparisHazirlamaTipi(aTip)));
    if (QWidget *f = Frame())
        f->setWindowTitle(windowTitle());
    // Rules 1 to 3 work on a period, and rule 2 also takes the number of days. Rules 4 to 6
    // therefore show just the group and the firm.
    for (QWidget *w : FTarihler)
        w->setVisible(aTip >= 1 && aTip <= 3);
    for (QWidget *w : FGun)
        w->setVisible(aTip == 2);
    Sayfalar->setCurrentWidget(tsSecenek2);
    btnOk->setVisible(true);
    btnOk->setDefault(true);
}

void TFSiparisHazirlamaOtomatik::btnOkClick()
{
    // FTip is 0 until a rule is chosen and again after a step back to the first page.
    if (FTip < 1)
        return;
    TFormResult &r = *FormResult();
    r.SetValue(QStringLiteral("SiparisTipi"), FTip);
    // Without a choice the key is left out of the result, so the caller must take a missing
    // "UrunGrubu" or "Firma" as no restriction.
    if (lcbUrunGrubu->GetSelectedItemId() > 0)
        r.SetValue(QStringLiteral("UrunGrubu"), lcbUrunGrubu->GetSelectedItemId());
    if (lcbFirma->GetSelectedItemId() > 0)
        r.SetValue(QStringLiteral("Firma"), lcbFirma->GetSelectedItemId());
    // The dates and the days are handed over for every rule, even when their rows are hidden; the
    // caller decides by "SiparisTipi" which ones count. Both dates carry midnight, so the end date
    // marks the beginning of its day.
    r.SetValue(QStringLiteral("BaslangicTarihi"), QDateTime(dedBaslangicTarih->Date(), QTime(0, 0)));
    r.SetValue(QStringLiteral("BitisTarihi"), QDateTime(dedBitisTarih->Date(), QTime(0, 0)));
    r.SetValue(QStringLiteral("Gun"), int(sedGun->value()));
    r.SetResult(FormResultCode::Ok);
    SetModalResult(FormResultCode::Ok);
}

void TFSiparisHazirlamaOtomatik::btnCancelClick()
{
    if (Sayfalar->currentWidget() == tsSecenek2) {
        // Forgets the rule, but the filter values stay as entered for the next rule chosen.
        FTip = 0;
        Sayfalar->setCurrentWidget(tsSecenek1);
        btnOk->setVisible(false);
        setWindowTitle(kBaslik);
        if (QWidget *f = Frame())
            f->setWindowTitle(kBaslik);
        return;
    }
    FormResult()->SetResult(FormResultCode::Cancel);
    SetModalResult(FormResultCode::Cancel);
}

void TFSiparisHazirlamaOtomatik::HandleFormKey(int &aKey)
{
    if (aKey == Qt::Key_Escape) {
        // Zeroing the key marks it as used up; the base class does not get to see Escape here.
        aKey = 0;
        btnCancelClick();
        return;
    }
    TFRepoInput::HandleFormKey(aKey);
}
