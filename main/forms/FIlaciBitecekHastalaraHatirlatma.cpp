#include "main/forms/FIlaciBitecekHastalaraHatirlatma.h"
#include "main/forms/SmsMesajPaneli.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDialogs.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/HastaService.h"
#include "report/data/ListeServisleri.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QAction>
#include <QComboBox>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace ApplicationConsts;

TFIlaciBitecekHastalaraHatirlatma::TFIlaciBitecekHastalaraHatirlatma(QWidget *aOwner)
    : TFStokRaporEkrani(aOwner), FHastaService(std::make_unique<THastaService>(StokRaporService().Manager()))
{
    setObjectName(QStringLiteral("FIlaciBitecekHastalaraHatirlatma"));
    setWindowTitle(QStringLiteral("İlacı Bitecek Hastalara Hatırlatma"));

    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(dtBaslangicTarihi, dtBitisTarihi);
    lcbBaslangicHastaAdi = Satir(QStringLiteral("Baş. Hasta Adı"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBaslangicHastaAdi"));
    lcbBitisHastaAdi = Satir(QStringLiteral("Bit. Hasta Adı"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBitisHastaAdi"));
    lcbBaslangicStok = Satir(QStringLiteral("Baş. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicStok"));
    lcbBitisStok = Satir(QStringLiteral("Bit. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisStok"));
    lcbHareketTipi = Satir(QStringLiteral("Hareket Tipi"),
                           StokRaporKontrolleri::SecimListesi(tsGenel, QStringLiteral("lcbHareketTipi"),
                                                              {QStringLiteral("Hepsi"), QStringLiteral("Raporlu Reçeteler"),
                                                               QStringLiteral("Hasta Kartı Girişleri")}),
                           QStringLiteral("lcbHareketTipi"));
    cbxFirma = FirmaListesi();
    cbxUrunGrubu = UrunGrubuListesi(QStringLiteral("Ürün grubu"));

    FMesaj = new TSmsMesajPaneli(this, tsRaporGenel, [this](const std::function<void()> &aIs) { Calistir(aIs); });
    FMesaj->EylemleriEkle(BarManager, [this] { btnSmsGonderClick(); });

    FDataSourceColumnsList = {{QStringLiteral("IlacBitimTarihi"), QStringLiteral("İlaç Bitim Tarihi")},
                              {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                              {QStringLiteral("Gsm"), QStringLiteral("Cep Telefonu 1")},
                              {QStringLiteral("Gsm1"), QStringLiteral("Cep Telefonu 2")},
                              {QStringLiteral("AdiSoyadi"), QStringLiteral("Adı Soyadı")}};
    HiddenFieldsList = {QStringLiteral("Id"), QStringLiteral("OldData"), QStringLiteral("Self"), QStringLiteral("CariId"),
                        QStringLiteral("TcKimlik")};
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    EskiVeriyiRenklendir();

    // The patient menu of the row's patient, then the delivery report.
    MasterGrid->PopupMenu = popHasta;
    if (auto *detay = findChild<QToolButton *>(QStringLiteral("btnDetay")))
        detay->setMenu(popHasta);
    popHasta->addSeparator();
    popHasta->addAction(FMesaj->GonderimRaporuEylemi());
    popHasta->BeforePopup = [this](QObject *) {
        const int row = MasterGrid->currentIndex().row();
        const int hasta = HastaId(row);
        TBStringList &context = GlobalContextList();
        context.SetValue(QStringLiteral("ActiveHastaID"), QString::number(hasta > 0 ? hasta : -1));
        if (hasta > 0) {
            context.SetValue(QStringLiteral("HastaTCNo"), dsMain->FieldValue(row, QStringLiteral("TcKimlik")).toString());
            context.SetValue(QStringLiteral("HastaIsmi"), dsMain->FieldValue(row, QStringLiteral("AdiSoyadi")).toString());
        }
        int i = 0;
        for (QAction *a : popHasta->actions())
            if (!a->isSeparator() && a != FMesaj->GonderimRaporuEylemi())
                a->setEnabled(i++ < 6 && hasta > 0);
        return true;
    };
}

TFIlaciBitecekHastalaraHatirlatma::~TFIlaciBitecekHastalaraHatirlatma() = default;

void TFIlaciBitecekHastalaraHatirlatma::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    const QDate bugun = QDate::currentDate();
    dtBaslangicTarihi->SetDate(bugun);
    dtBitisTarihi->SetDate(bugun.addDays(1));
    FMesaj->Hazirla();
    QTimer::singleShot(0, this, [this] { Calistir([this] { FMesaj->HesapSor(); }); });
}

int TFIlaciBitecekHastalaraHatirlatma::HastaId(int aRow)
{
    if (!dsMain->Active() || aRow < 0 || aRow >= dsMain->rowCount())
        return 0;
    const int id = dsMain->FieldValue(aRow, QStringLiteral("CariId")).toInt();
    if (id <= 0)
        return 0;
    if (!dsMain->FieldValue(aRow, QStringLiteral("OldData")).toBool())
        return id;
    const THasta *hasta = FHastaService->GetHastaByFBID(id);
    return hasta ? hasta->Id() : 0;
}

void TFIlaciBitecekHastalaraHatirlatma::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    const TRaporSorgu sorgu =
        TGetIlaciBitecekHastalaraHatirlatmaListesiService::GetIlaciBitecekHastalaraHatirlatmaListesiSorgusu(
            dtBaslangicTarihi->Date(), dtBitisTarihi->Date(), Anahtar(lcbBaslangicStok), Anahtar(lcbBitisStok),
            Anahtar(lcbBaslangicHastaAdi), Anahtar(lcbBitisHastaAdi),
            JoinIdsWithOuterCommas(GetSelectedItemValues(cbxFirma)),
            QString::number(qMax(0, lcbHareketTipi->currentIndex())),
            JoinIdsWithOuterCommas(GetSelectedItemValues(cbxUrunGrubu)));
    // On the stoppable worker; rows that cannot be read list nothing, a stop
    // keeps the rows shown.
    TRaporVeriSeti liste;
    try {
        liste = SorguCalistir(sorgu.Sql, sorgu.Params);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        qWarning().noquote() << "İlacı bitecek hastalar listesi okunamadı:" << e.what();
    }
    Goster(std::move(liste));
}

QList<TGenelMesajGonderimDto> TFIlaciBitecekHastalaraHatirlatma::MesajGonderimListesi()
{
    return MesajGonderimListesi(nullptr);
}

QList<TGenelMesajGonderimDto> TFIlaciBitecekHastalaraHatirlatma::MesajGonderimListesi(QList<bool> *aEskiler)
{
    QList<TGenelMesajGonderimDto> liste;
    if (!dsMain->Active())
        return liste;
    for (int r = 0; r < dsMain->rowCount(); ++r) {
        TGenelMesajGonderimDto d;
        d.HesapUnvani = dsMain->FieldValue(r, QStringLiteral("AdiSoyadi")).toString();
        d.Telefon = dsMain->FieldValue(r, QStringLiteral("Gsm")).toString();
        d.Telefon1 = dsMain->FieldValue(r, QStringLiteral("Gsm1")).toString();
        const bool eski = aEskiler && dsMain->FieldValue(r, QStringLiteral("OldData")).toBool();
        d.HiddenCariId = eski ? dsMain->FieldValue(r, QStringLiteral("CariId")).toInt() : HastaId(r);
        if (aEskiler)
            *aEskiler << eski;
        d.HiddenCariGrubuId = cgHasta;
        d.IlacAdi = dsMain->FieldValue(r, QStringLiteral("UrunAdi")).toString();
        d.IlacBitimTarihi = dsMain->FieldValue(r, QStringLiteral("IlacBitimTarihi")).toDateTime();
        liste << d;
    }
    return liste;
}

void TFIlaciBitecekHastalaraHatirlatma::btnSmsGonderClick()
{
    if (!FMesaj->GirdiUygun(dsMain->Active() && dsMain->rowCount() > 0, MasterGrid))
        return;
    TSmsGonderimi gonderim = FMesaj->Gonderim();
    gonderim.IlacYaz = true;
    // The earlier program's patients found by their migrated card in the
    // sending worker, not here row by row.
    QList<bool> eskiler;
    const QList<TGenelMesajGonderimDto> liste = MesajGonderimListesi(&eskiler);
    gonderim.SatirHazirla = [&eskiler](kalmora::orm::ObjectManager &aManager, int aSira, TGenelMesajGonderimDto &aSatir) {
        if (!eskiler.value(aSira))
            return;
        THastaService hastalar(aManager);
        const THasta *hasta = aSatir.HiddenCariId > 0 ? hastalar.GetHastaByFBID(aSatir.HiddenCariId) : nullptr;
        aSatir.HiddenCariId = hasta ? hasta->Id() : 0;
    };
    FMesaj->Gonder(gonderim, liste);
    MasterGrid->setFocus();
    if (dsMain->rowCount() > 0)
        MasterGrid->setCurrentIndex(dsMain->index(0, 0));
}

int TFIlaciBitecekHastalaraHatirlatma::Kontor() const
{
    return FMesaj->Kontor();
}
