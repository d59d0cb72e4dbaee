#include "tracking/forms/FTopluUtsGiris.h"

#include "stock/StokSayimService.h"
#include "tracking/TopluUtsAktarim.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace {
const QStringList kAlanlar{QStringLiteral("Barkod"), QStringLiteral("SeriNo"), QStringLiteral("MiadTarihi"),
                           QStringLiteral("LotNo"), QStringLiteral("Miktar")};
const QStringList kBasliklar{QStringLiteral("Barkod"), QStringLiteral("Seri No"), QStringLiteral("Miad Tarihi"),
                             QStringLiteral("Lot Numarası"), QStringLiteral("Alınan Miktar")};
} // namespace

TFTopluUtsGiris::TFTopluUtsGiris(QWidget *aOwner) : TFTopluUtsPenceresi(aOwner)
{
    setObjectName(QStringLiteral("FTopluUtsGiris"));
    setWindowTitle(QStringLiteral("Toplu Üts Giriş"));
    auto *ust = new QHBoxLayout(tsFisBilgileri());
    // Not a change of the document: left out of the change tracking.
    FSeriGirisi = new QCheckBox(QStringLiteral("Pencere üzerinde seri girişi yap"), tsFisBilgileri());
    FSeriGirisi->setObjectName(QStringLiteral("chkSeriGirisi"));
    ust->addWidget(FSeriGirisi);
    ust->addStretch();
    connect(FSeriGirisi, &QCheckBox::toggled, this, [this] { SeriKolonu(); });
    SatirlariAc(kAlanlar, kBasliklar, {});
    SeriKolonu();
}

void TFTopluUtsGiris::SeriKolonu()
{
    kalmora::ui::TGridColumn &seri = FSatirlar->Column(1);
    seri.ReadOnly = !FSeriGirisi->isChecked();
    seri.Focusable = FSeriGirisi->isChecked();
}

void TFTopluUtsGiris::Hazirla()
{
    if (FOwnerStokFisTipi == sftSayim) {
        if (auto *sayim = reinterpret_cast<TStokSayimService *>(FStokSayimServicePointer))
            FAktarim = std::make_unique<TTopluUtsAktarim>(*sayim, FStokSayimId);
    } else {
        TFTopluUtsPenceresi::Hazirla();
    }
    SatirlariAc(kAlanlar, kBasliklar, {});
    SeriKolonu();
}

void TFTopluUtsGiris::YeniSatir(int)
{
    FSatirlar->SetValue(4, 0.0);
}

void TFTopluUtsGiris::Aktar()
{
    TOwningList<TTopluGirisDto> satirlar;
    for (int r = 0; r < FSatirlar->rowCount(); ++r) {
        auto d = std::make_unique<TTopluGirisDto>();
        d->Barkod = FSatirlar->FieldValue(r, kAlanlar[0]).toString();
        d->SeriNo = FSatirlar->FieldValue(r, kAlanlar[1]).toString();
        d->MiadTarihi = FSatirlar->FieldValue(r, kAlanlar[2]).toDateTime();
        d->LotNo = FSatirlar->FieldValue(r, kAlanlar[3]).toString();
        d->Miktar = FSatirlar->FieldValue(r, kAlanlar[4]).toDouble();
        satirlar.push_back(std::move(d));
    }
    FAktarim->GirisAktar(satirlar);
}
