/*
 * Lists the products patients received, reading in two steps so the first rows appear early.
 * btnShowReportClick runs a query limited to IlkSayfa rows, shows them, and queues Tamamla to
 * fetch the whole list with the same filters. FHepsi keeps the unlimited query, FTamam tells
 * whether the full list is in, and FNesil numbers the runs so that a late result of an older run
 * is dropped. Printing and the Excel export call Tamamla first, since the grid may still hold just
 * the first page. Satiri turns a grid row into the patient record for the menu.
 */
#include "report/prescription/forms/FReceteRapor_HastaIlaclariListesi.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "prescription/HastaService.h"
#include "prescription/KurumService.h"
#include "report/data/ListeServisleri.h"
#include "report/stock/forms/StokRaporKontrolleri.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/providers/EntityProviders.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

struct TFReceteRapor_HastaIlaclariListesi::Ui {
    TNorvik_cxDateEdit *dtBaslangicTarihi = nullptr;
    TNorvik_cxDateEdit *dtBitisTarihi = nullptr;
    TRaporAralikKutusu *lcbBaslangicStok = nullptr;
    TRaporAralikKutusu *lcbBitisStok = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxFirma = nullptr;
    QComboBox *lcbDurum = nullptr;
    QComboBox *lcbListeTipi = nullptr;
    TRaporAralikKutusu *lcbBaslangicHastaAdi = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup1 = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup2 = nullptr;
    TNorvik_cxEntityCheckComboBox *cbxOzelGrup3 = nullptr;
};

// The two services are created in the initialiser list because the providers in the body and the
// menu callback Satiri depend on them.
TFReceteRapor_HastaIlaclariListesi::TFReceteRapor_HastaIlaclariListesi(QWidget *aOwner)
    : TFRaporEkrani(aOwner), FHastaService(std::make_unique<THastaService>(StokRaporService().Manager())),
      FKurumService(std::make_unique<TKurumService>(StokRaporService().Manager())), ui(std::make_unique<Ui>())
{
    setWindowTitle(QStringLiteral("Hasta İlaçları Listesi"));
    ui->dtBaslangicTarihi = TarihKutusu(QStringLiteral("Baş. Tarih"), QStringLiteral("dtBaslangicTarihi"));
    ui->dtBitisTarihi = TarihKutusu(QStringLiteral("Bit. Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(ui->dtBaslangicTarihi, ui->dtBitisTarihi);
    VarsayilanDonem(ui->dtBaslangicTarihi, ui->dtBitisTarihi, vdAyBasindanBugune);
    ui->lcbBaslangicStok = ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"),
                                   QStringLiteral("lcbBaslangicStok"));
    SatirEkle(QStringLiteral("Başlangıç Stok"), ui->lcbBaslangicStok);
    ui->lcbBitisStok =
        ListeKutusu(TStokRaporService::GetStokListAsCursor(), QStringLiteral("UrunAdi"), QStringLiteral("lcbBitisStok"));
    SatirEkle(QStringLiteral("/"), ui->lcbBitisStok);
    ui->cbxFirma = FirmaListesi(QStringLiteral("Firması"));
    ui->lcbDurum = DurumListesi();
    ui->lcbListeTipi = Liste(QStringLiteral("Liste Tipi"), {QStringLiteral("Detay Liste"), QStringLiteral("Normal Liste")},
                         QStringLiteral("lcbListeTipi"));
    ui->lcbBaslangicHastaAdi = AralikKutusu(arHasta, QStringLiteral("lcbBaslangicHastaAdi"));
    SatirEkle(QStringLiteral("Hasta Adı"), ui->lcbBaslangicHastaAdi);
    // Each patient group list only where the pharmacy has named its group.
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    // Builds group box n, so n = 2 gives the object name cbxOzelGrup2. A blank parameter hides the
    // box and its label, but the box is still created and returned, because Sorgu reads all three
    // without a null test.
    const auto grup = [&](int n, TEntityComboBoxProviderPtr aProvider, const QString &aParametre) {
        const QString ad = QStringLiteral("cbxOzelGrup%1").arg(n);
        auto *c = Satir(aParametre.trimmed().isEmpty() ? QStringLiteral("Özel Grup %1").arg(n) : aParametre,
                        StokRaporKontrolleri::GrupListesi(tsGenel, ad, std::move(aProvider)), ad);
        if (aParametre.trimmed().isEmpty()) {
            c->hide();
            if (QLabel *l = StokRaporKontrolleri::Etiketi(c))
                l->hide();
        }
        return c;
    };
    // Without pharmacy parameters an empty name is passed, which hides the box just as an unnamed
    // group does.
    ui->cbxOzelGrup1 = grup(1, std::make_shared<THastaOzelGrup1Provider>(FHastaService->OzelGrup1Service(), QStringLiteral("Aciklama")),
                        ep ? ep->HastaOzelGrup1 : QString());
    ui->cbxOzelGrup2 = grup(2, std::make_shared<THastaOzelGrup2Provider>(FHastaService->OzelGrup2Service(), QStringLiteral("Aciklama")),
                        ep ? ep->HastaOzelGrup2 : QString());
    ui->cbxOzelGrup3 = grup(3, std::make_shared<THastaOzelGrup3Provider>(FHastaService->OzelGrup3Service(), QStringLiteral("Aciklama")),
                        ep ? ep->HastaOzelGrup3 : QString());
    // A width of 0 means that no width is set: IslemTarihi gets a title but no entry in the widths
    // map.
    const QList<std::tuple<const char *, const char *, int, bool>> kolonlar{
        {"HastaAdi", "Adı", 40, true}, {"HastaSoyadi", "Soyadı", 40, true}, {"UrunAdi", "Ürün Adı", 80, true},
        {"Firma", "Firma", 40, false}, {"Adet", "Adet", 20, false},          {"IslemTarihi", "İşlem Tarih", 0, false}};
    for (const auto &[alan, baslik, genislik, kalin] : kolonlar) {
        FDataSourceColumnsList.insert(QLatin1String(alan), QString::fromUtf8(baslik));
        if (genislik)
            FDataSourceColumnsWidths.insert(QLatin1String(alan), genislik);
        if (kalin)
            FDataSourceColumnsBolds.insert(QLatin1String(alan), true);
    }
    StokMevcuduGosterilsin = true;
    lblStokMevcudu->show();
    // The menu gets a callback rather than a fixed record, so the patient is worked out from the
    // row number at the time of the call.
    HastaMenusu([this](int aRow) { return Satiri(aRow); });
    EskiVeriyiRenklendir();
}

TFReceteRapor_HastaIlaclariListesi::~TFReceteRapor_HastaIlaclariListesi() = default;

// Returns the patient and institution of a row. A default THastaSatiri comes back when the row has
// no usable patient key or the old key finds no patient. Rows marked OldData carry keys of another
// numbering, which are translated through the GetHastaByFBID and GetKurumByFBID lookups.
TFRaporEkrani::THastaSatiri TFReceteRapor_HastaIlaclariListesi::Satiri(int aRow)
{
    THastaSatiri s;
    const bool eski = dsMain->FieldValue(aRow, QStringLiteral("OldData")).toBool();
    const QVariant h = dsMain->FieldValue(aRow, QStringLiteral("HastaId"));
    // Null, zero and negative keys all mean that there is no patient.
    if (h.isNull() || h.toInt() < 1)
        return s;
    // With HastaId 57, a current row gives Hasta = 57 directly; an old row looks up 57 and takes
    // the Id() of the record found, which may be a different number.
    if (!eski) {
        s.Hasta = h.toLongLong();
    } else if (const THasta *hasta = FHastaService->GetHastaByFBID(h.toInt())) {
        s.Hasta = hasta->Id();
    } else {
        return s;
    }
    const QVariant k = dsMain->FieldValue(aRow, QStringLiteral("KurumId"));
    // The institution is optional: if the key is missing or the lookup finds nothing, Kurum keeps
    // its default and the patient is still returned.
    if (!k.isNull() && k.toInt() > 0) {
        if (!eski)
            s.Kurum = k.toLongLong();
        else if (const TKurum *kurum = FKurumService->GetKurumByFBID(k.toInt()))
            s.Kurum = kurum->Id();
    }
    s.TcNo = dsMain->FieldValue(aRow, QStringLiteral("HastaTcKimlik")).toString();
    s.Isim = dsMain->FieldValue(aRow, QStringLiteral("HastaAdi")).toString() + u' '
             + dsMain->FieldValue(aRow, QStringLiteral("HastaSoyadi")).toString();
    return s;
}

void TFReceteRapor_HastaIlaclariListesi::btnShowReportClick()
{
    TFRaporEkrani::btnShowReportClick();
    // The list type reaches only the printout: the date there on the detail list.
    HiddenFieldsList.clear();
    VisibleFieldsList.clear();
    (ui->lcbListeTipi->currentIndex() == 1 ? HiddenFieldsList : VisibleFieldsList) << QStringLiteral("IslemTarih");
    for (const char *a : {"OldData", "Id", "Self", "Barkod", "HastaId", "HastaTcKimlik", "KurumId", "Fiyat", "Tutar", "FisTipi",
                          "StokId"})
        HiddenFieldsList << QLatin1String(a);
    // Taking a new number makes a completion still queued from an earlier run fail its comparison.
    // FTamam goes back to false because the new list is not complete yet.
    const int nesil = ++FNesil;
    FTamam = false;
    // Both reads on the stoppable worker; the filters are read once, so a
    // change typed meanwhile waits for the next "Rapor Al".
    const TRaporSorgu ilk = Sorgu(IlkSayfa);
    // The unlimited query is stored now, next to the limited one, and Tamamla runs it as it stands
    // instead of reading the controls again.
    FHepsi = Sorgu(0);
    TRaporVeriSeti ilkSayfa = SorguCalistir(ilk.Sql, ilk.Params);
    // Fewer rows than the limit means that nothing is left to fetch. Exactly IlkSayfa rows may or
    // may not be everything, so the second read is made then too. The count is taken before
    // ilkSayfa is moved away.
    const bool tek = ilkSayfa.Satirlar.size() < IlkSayfa;
    Yukle(std::move(ilkSayfa));
    if (tek) {
        FTamam = true;
        return;
    }
    // Becomes null if the window is destroyed before the queued call runs, which the lambda tests
    // first.
    QPointer<TFReceteRapor_HastaIlaclariListesi> self(this);
    // Queued so that this handler returns first and the event loop can draw the first page before
    // the long read starts.
    QMetaObject::invokeMethod(
        this,
        [self, nesil] {
            // The read goes ahead only if the window still exists, no newer run or Tamamla has
            // taken a number, and the list is not complete already.
            if (self && self->FNesil == nesil && !self->FTamam)
                self->Calistir([&] { self->Tamamla(); });
        },
        Qt::QueuedConnection);
}

// Builds the query from the current state of the controls; aEnFazla limits the rows, and 0 is
// passed for the whole list.
TRaporSorgu TFReceteRapor_HastaIlaclariListesi::Sorgu(int aEnFazla) const
{
    // The status index picks the letter: 0 gives H, 1 gives T, 2 gives F. qBound keeps the index
    // inside the table, so -1 for no selection gives H.
    static const char *durumlar[] = {"H", "T", "F"};
    const QString durum = QLatin1String(durumlar[qBound(0, ui->lcbDurum->currentIndex(), 2)]);
    return TGetHastaIlaclariService::GetHastaIlaclariSorgusu(
        ui->dtBaslangicTarihi->Date(), ui->dtBitisTarihi->Date(), Anahtar(ui->lcbBaslangicStok), Anahtar(ui->lcbBitisStok),
        Anahtar(ui->lcbBaslangicHastaAdi), durum, JoinIdsWithOuterCommas(GetSelectedItemValues(ui->cbxFirma)),
        JoinIdsWithOuterCommas(GetSelectedItemValues(ui->cbxOzelGrup1)),
        JoinIdsWithOuterCommas(GetSelectedItemValues(ui->cbxOzelGrup2)),
        JoinIdsWithOuterCommas(GetSelectedItemValues(ui->cbxOzelGrup3)), aEnFazla);
}

void TFReceteRapor_HastaIlaclariListesi::Yukle(TRaporVeriSeti aListe)
{
    // The whole list replaces the first page where the user stands.
    const QModelIndex odak = MasterGrid->currentIndex();
    Goster(std::move(aListe));
    // The focus returns only if the row still exists. The column is cut to the last one: from
    // column 5 in a list that now has 4 columns it goes to column 3.
    if (QAbstractItemModel *m = MasterGrid->model(); odak.isValid() && odak.row() < m->rowCount())
        MasterGrid->setCurrentIndex(m->index(odak.row(), qMin(odak.column(), m->columnCount() - 1)));
}

// Can be called repeatedly: it returns at once when there is no list yet or the full one is
// already loaded.
void TFReceteRapor_HastaIlaclariListesi::Tamamla()
{
    // Only the first page in (its second read still queued, or stopped):
    // the whole list of the same filters now.
    if (!DataSourceList() || FTamam)
        return;
    // The new number also cancels a completion still waiting in the event queue, so the full list
    // is not read twice.
    const int nesil = ++FNesil;
    TRaporVeriSeti hepsi = SorguCalistir(FHepsi.Sql, FHepsi.Params);
    // If another run took a number during the read, these rows belong to outdated filters and are
    // dropped without touching the grid or FTamam.
    if (nesil != FNesil)
        return;
    Yukle(std::move(hepsi));
    // Set only after the full list is loaded; if the read is broken off by an exception, it stays
    // false and a later print or export tries again.
    FTamam = true;
}

// The full list is fetched first, so that the printout is not limited to the first page.
void TFReceteRapor_HastaIlaclariListesi::btnPrintClick()
{
    Tamamla();
    TFRaporEkrani::btnPrintClick();
}

void TFReceteRapor_HastaIlaclariListesi::ExcelAktar()
{
    // Only the completion runs inside Calistir, as in the queued call; the base export follows
    // once it has returned.
    Calistir([this] { Tamamla(); });
    TFRaporEkrani::ExcelAktar();
}
