#include "tracking/forms/FTopluUtsCikis.h"

#include "common/ToolsDialogs.h"
#include "tracking/TopluUtsAktarim.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QTimer>

namespace {
enum { colBarkod, colSeriNo, colMiadTarihi, colLotNo, colEldeki, colVerilen, colSonDurumu };
const QStringList kAlanlar{QStringLiteral("Barkod"),      QStringLiteral("SeriNo"),        QStringLiteral("MiadTarihi"),
                           QStringLiteral("LotNo"),       QStringLiteral("EldekiMiktar"), QStringLiteral("VerilenMiktar"),
                           QStringLiteral("SonDurumu")};
const QStringList kBasliklar{QStringLiteral("Barkod"),        QStringLiteral("Seri No"),        QStringLiteral("Miad Tarihi"),
                             QStringLiteral("Lot Numarası"),  QStringLiteral("Eldeki Miktar"), QStringLiteral("Verilen Miktar"),
                             QString()};
} // namespace

// Rows whose given quantity is cut to the quantity in hand as they are posted.
class TFTopluUtsCikis::TCikisSatirlari : public kalmora::ui::TMemoryRowSource {
public:
    TCikisSatirlari(TFTopluUtsCikis &aForm, QList<QVariantList> aRows)
        : TMemoryRowSource(FieldsNamed(kAlanlar), std::move(aRows)), FForm(aForm)
    {
        FFields[colBarkod].ReadOnly = FFields[colEldeki].ReadOnly = true;
    }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        QVariantList v = aValues;
        while (v.size() < kAlanlar.size())
            v << QVariant();
        if (v[colSonDurumu].toInt() == smdtStokta && v[colVerilen].toDouble() > v[colEldeki].toDouble()) {
            Tools::MessageDialog(QStringLiteral("uyarı"), QStringLiteral("Verilen miktar eldeki miktardan fazla olamaz."));
            v[colVerilen] = v[colEldeki].toDouble();
        }
        const QVariantList sonuc = TMemoryRowSource::Post(aRow, v);
        // Once the post has finished; only the latest post is checked.
        const int sira = ++FForm.FKontrolSirasi;
        QTimer::singleShot(0, &FForm, [form = &FForm, aRow, sira] {
            if (sira == form->FKontrolSirasi)
                form->TekrarKontrol(aRow);
        });
        return sonuc;
    }

private:
    TFTopluUtsCikis &FForm;
};

TFTopluUtsCikis::TFTopluUtsCikis(QWidget *aOwner) : TFTopluUtsPenceresi(aOwner)
{
    setObjectName(QStringLiteral("FTopluUtsCikis"));
    setWindowTitle(QStringLiteral("Toplu Üts Çıkış"));
    tsFisBilgileri()->setVisible(false);
    SatirlariAc(kAlanlar, kBasliklar, {});
}

void TFTopluUtsCikis::Hazirla()
{
    TFTopluUtsPenceresi::Hazirla();
    QList<QVariantList> rows;
    if (FAktarim)
        for (const auto &d : FAktarim->EldekiLotlar())
            rows << QVariantList{d->Barkod, d->SeriNo, d->MiadTarihi, d->LotNo, d->EldekiMiktar, d->VerilenMiktar,
                                 int(d->SonDurumu)};
    MasterGrid()->SetDataSource(nullptr);
    FSatirlar->Close();
    FSatirlar->Columns().clear();
    for (int i = 0; i < kAlanlar.size(); ++i) {
        kalmora::ui::TGridColumn c = kalmora::ui::TGridColumn::Of(kAlanlar[i], kBasliklar[i]);
        c.ReadOnly = i == colBarkod || i == colEldeki;
        c.Visible = i != colSonDurumu;
        FSatirlar->Columns() << c;
    }
    FSatirlar->Open(std::make_unique<TCikisSatirlari>(*this, rows));
    FSatirlar->LoadAll();
    MasterGrid()->SetDataSource(FSatirlar);
    MasterGrid()->setColumnHidden(colSonDurumu, true);
}

void TFTopluUtsCikis::YeniSatir(int)
{
    FSatirlar->SetValue(colEldeki, 0.0);
    FSatirlar->SetValue(colVerilen, 0.0);
    FSatirlar->SetValue(colSonDurumu, int(smdtCikmis));
}

void TFTopluUtsCikis::TekrarKontrol(int aRow)
{
    if (!FSatirlar->Active() || FSatirlar->IsEditing() || aRow < 0 || aRow >= FSatirlar->rowCount())
        return;
    const QString seri = FSatirlar->Value(aRow, colSeriNo).toString();
    const QString lot = FSatirlar->Value(aRow, colLotNo).toString();
    int ayni = 0;
    for (int r = 0; r < FSatirlar->rowCount(); ++r)
        if (FSatirlar->Value(r, colLotNo).toString() == lot
            && (seri.isEmpty() || FSatirlar->Value(r, colSeriNo).toString() == seri))
            ++ayni;
    if (ayni <= 1)
        return;
    Tools::MessageDialog(QStringLiteral("uyarı"), seri.isEmpty() ? QStringLiteral("Lot numarası listede zaten var.")
                                                                  : QStringLiteral("Aynı lot numarasına ait seri listede zaten var."));
    FSatirlar->Delete(aRow);
}

void TFTopluUtsCikis::Aktar()
{
    TOwningList<TTopluCikisDto> satirlar;
    for (int r = 0; r < FSatirlar->rowCount(); ++r) {
        auto d = std::make_unique<TTopluCikisDto>();
        d->Barkod = FSatirlar->Value(r, colBarkod).toString();
        d->SeriNo = FSatirlar->Value(r, colSeriNo).toString();
        d->MiadTarihi = FSatirlar->Value(r, colMiadTarihi).toDateTime();
        d->LotNo = FSatirlar->Value(r, colLotNo).toString();
        d->EldekiMiktar = FSatirlar->Value(r, colEldeki).toDouble();
        d->VerilenMiktar = FSatirlar->Value(r, colVerilen).toDouble();
        d->SonDurumu = TSeriMiadDurumTipi(FSatirlar->Value(r, colSonDurumu).toInt());
        satirlar.push_back(std::move(d));
    }
    FAktarim->CikisAktar(satirlar);
}
