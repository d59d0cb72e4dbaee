#include "main/forms/FUrunKampanyaBilgileri.h"
#include "main/forms/SmsMesajPaneli.h"

#include "common/ToolsDialogs.h"
#include "report/data/CariRaporService.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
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

namespace {

// The recipient list as the grid shows it: the numbers are edited in place
// and rows deleted, straight in the list the send reads. A row is always a
// card's (a new one would have no card and get no text), so none is added.
class TAliciSatirlari : public kalmora::ui::IGridRowSource {
public:
    // Shares the list with the screen, so neither outlives what it reads.
    explicit TAliciSatirlari(std::shared_ptr<QList<TGenelMesajGonderimDto>> aListe)
        : FSahip(std::move(aListe)), FListe(*FSahip)
    {
    }
    QList<kalmora::ui::TGridField> Fields() const override
    {
        QList<kalmora::ui::TGridField> alanlar;
        for (const char *ad : {"HesapUnvani", "Telefon", "Telefon1", "HiddenCariId", "HiddenCariGrubuId"}) {
            kalmora::ui::TGridField f;
            f.FieldName = QString::fromLatin1(ad);
            f.ReadOnly = f.FieldName != QLatin1String("Telefon") && f.FieldName != QLatin1String("Telefon1");
            alanlar << f;
        }
        return alanlar;
    }
    void Reopen(int) override { FSonraki = 0; }
    QList<QVariantList> Fetch(int aCount) override
    {
        QList<QVariantList> satirlar;
        for (; FSonraki < FListe.size() && satirlar.size() < aCount; ++FSonraki)
            satirlar << Satir(FListe.at(FSonraki));
        return satirlar;
    }
    bool AtEnd() const override { return FSonraki >= FListe.size(); }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        if (aRow < 0 || aRow >= FListe.size())
            return aValues;
        TGenelMesajGonderimDto &d = FListe[aRow];
        d.Telefon = aValues.value(1).toString();
        d.Telefon1 = aValues.value(2).toString();
        return Satir(d);
    }
    void Delete(int aRow) override
    {
        if (aRow >= 0 && aRow < FListe.size())
            FListe.removeAt(aRow);
    }
    void Reorder(const QList<int> &aOldRows) override
    {
        QList<TGenelMesajGonderimDto> yeni;
        for (int i : aOldRows)
            yeni << FListe.at(i);
        FListe = yeni;
    }

private:
    static QVariantList Satir(const TGenelMesajGonderimDto &d)
    {
        return {d.HesapUnvani, d.Telefon, d.Telefon1, d.HiddenCariId, d.HiddenCariGrubuId};
    }
    std::shared_ptr<QList<TGenelMesajGonderimDto>> FSahip;
    QList<TGenelMesajGonderimDto> &FListe;
    int FSonraki = 0;
};

} // namespace

TFUrunKampanyaBilgileri::TFUrunKampanyaBilgileri(QWidget *aOwner)
    : TFStokRaporEkrani(aOwner)
{
    setObjectName(QStringLiteral("FUrunKampanyaBilgileri"));
    setWindowTitle(QStringLiteral("Ürün Kampanya Bilgileri"));

    dtBaslangicTarihi = TarihKutusu(QStringLiteral("Başlangıç Tarih"), QStringLiteral("dtBaslangicTarihi"));
    dtBitisTarihi = TarihKutusu(QStringLiteral("Bitiş Tarih"), QStringLiteral("dtBitisTarihi"));
    TarihAraligiBagla(dtBaslangicTarihi, dtBitisTarihi);
    lcbBaslangicUrunAdi = Satir(QStringLiteral("Baş. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBaslangicUrunAdi"));
    lcbBitisUrunAdi = Satir(QStringLiteral("Bit. Ürün Adı"), AralikKutusu(arUrun, {}), QStringLiteral("lcbBitisUrunAdi"));
    lcbBaslangicHastaAdi = Satir(QStringLiteral("Baş. Hasta Adı"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBaslangicHastaAdi"));
    lcbBitisHastaAdi = Satir(QStringLiteral("Bit. Hasta Adı"), AralikKutusu(arHasta, {}), QStringLiteral("lcbBitisHastaAdi"));
    cbxFirma = FirmaListesi();
    cbxUrunGrubu = UrunGrubuListesi();

    // No printing and no designs here: the list is for sending.
    for (const char *ad : {"btnYazdir", "btnTasarimSil"})
        if (QAction *a = findChild<QAction *>(QLatin1String(ad)))
            a->setVisible(false);
    for (QAction *a : BarManager->actions())
        if (QWidget *w = BarManager->widgetForAction(a); w == cbxRaporTasarim || (w && w->inherits("QLabel")))
            a->setVisible(false);
    FMesaj = new TSmsMesajPaneli(this, tsRaporGenel, [this](const std::function<void()> &aIs) { Calistir(aIs); });
    FMesaj->EylemleriEkle(BarManager, [this] { btnSmsGonderClick(); });

    FDataSourceColumnsList = {{QStringLiteral("HesapUnvani"), QStringLiteral("Hesap Ünvanı")},
                              {QStringLiteral("Telefon"), QStringLiteral("Cep Telefon 1")},
                              {QStringLiteral("Telefon1"), QStringLiteral("Cep Telefon 2")}};
    FDataSourceColumnsWidths = {{QStringLiteral("HesapUnvani"), 80}, {QStringLiteral("Telefon"), 40},
                                {QStringLiteral("Telefon1"), 40}};
    HiddenFieldsList = {QStringLiteral("HiddenCariId"), QStringLiteral("HiddenCariGrubuId"), QStringLiteral("No")};
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    // The numbers are edited (Enter) and rows deleted (Delete, after a question).
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid, false, true, true, true, false);

    // The pop-up is the account menu of the row's card.
    MasterGrid->PopupMenu = popCari;
    if (auto *detay = findChild<QToolButton *>(QStringLiteral("btnDetay")))
        detay->setMenu(popCari);
    popCari->addSeparator();
    popCari->addAction(FMesaj->GonderimRaporuEylemi());
    popCari->BeforePopup = [this](QObject *) {
        const bool var = PublishContext();
        for (QAction *a : popCari->actions())
            if (!a->isSeparator() && a != FMesaj->GonderimRaporuEylemi())
                a->setEnabled(var);
        return true;
    };
}

TFUrunKampanyaBilgileri::~TFUrunKampanyaBilgileri() = default;

void TFUrunKampanyaBilgileri::showEvent(QShowEvent *aEvent)
{
    TFStokRaporEkrani::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    const QDate bugun = QDate::currentDate();
    dtBaslangicTarihi->SetDate(QDate(bugun.year(), bugun.month(), 1));
    dtBitisTarihi->SetDate(bugun);
    FMesaj->Hazirla();
    // The account is asked once the screen stands; a list asked for by the
    // caller follows at once.
    QTimer::singleShot(0, this, [this] {
        Calistir([this] {
            FMesaj->HesapSor();
            if (!InitialHastaIdList.trimmed().isEmpty())
                btnShowReportClick();
        });
    });
}

void TFUrunKampanyaBilgileri::btnShowReportClick()
{
    TFStokRaporEkrani::btnShowReportClick();
    TUrunKampanyaFiltresi f;
    f.BaslangicTarihi = dtBaslangicTarihi->Date();
    f.BitisTarihi = dtBitisTarihi->Date();
    if (TNorvik_cxDateEdit::IsNullDate(f.BaslangicTarihi))
        f.BaslangicTarihi = QDate();
    if (TNorvik_cxDateEdit::IsNullDate(f.BitisTarihi))
        f.BitisTarihi = QDate();
    const auto anahtar = [](TRaporAralikKutusu *aKutu) {
        const int id = Anahtar(aKutu);
        return id > 0 ? QString::number(id) : QString();
    };
    f.BaslangicStok = anahtar(lcbBaslangicUrunAdi);
    f.BitisStok = anahtar(lcbBitisUrunAdi);
    f.BaslangicCariId = anahtar(lcbBaslangicHastaAdi);
    f.BitisCariId = anahtar(lcbBitisHastaAdi);
    f.Firma = Secililer(cbxFirma);
    f.UrunGrubu = Secililer(cbxUrunGrubu);
    f.InitialHastaIdList = InitialHastaIdList;
    const TRaporSorgu s = TCariRaporService::GetUrunKampanyaListesiSorgusu(f);
    TRaporVeriSeti liste = SorguCalistir(s.Sql, s.Params);
    const auto alan = [&liste](const char *aAd) {
        for (int i = 0; i < liste.Alanlar.size(); ++i)
            if (liste.Alanlar.at(i).Adi == QLatin1String(aAd))
                return i;
        return -1;
    };
    const int unvan = alan("HesapUnvani"), tel = alan("Telefon"), tel1 = alan("Telefon1"), id = alan("HiddenCariId"),
              grup = alan("HiddenCariGrubuId");
    dsMain->Close();
    FMesajGonderimListesi->clear();
    for (const QVariantList &r : std::as_const(liste.Satirlar))
        FMesajGonderimListesi->append({r.value(unvan).toString(), r.value(tel).toString(), r.value(tel1).toString(),
                                      r.value(id).toInt(), r.value(grup).toInt()});
    Goster(std::move(liste));
    // The columns stand; the rows are the list itself from here on.
    dsMain->Close();
    dsMain->Open(std::make_unique<TAliciSatirlari>(FMesajGonderimListesi));
    dsMain->LoadAll();
    for (int c = 0; c < dsMain->columnCount(); ++c) {
        kalmora::ui::TGridColumn &kolon = dsMain->Column(c);
        const bool numara = kolon.FieldName == QLatin1String("Telefon") || kolon.FieldName == QLatin1String("Telefon1");
        kolon.ReadOnly = !numara;
        if (kolon.FieldName == QLatin1String("HesapUnvani"))
            kolon.Focusable = false;
    }
    MasterGrid->SetDataSource(dsMain);
    for (int c = 0; c < dsMain->columnCount(); ++c)
        MasterGrid->setColumnHidden(c, !dsMain->Column(c).Visible);
}

bool TFUrunKampanyaBilgileri::PublishContext()
{
    const int row = MasterGrid->currentIndex().row();
    const int grup = row >= 0 && dsMain->Active() && row < dsMain->rowCount()
                         ? dsMain->FieldValue(row, QStringLiteral("HiddenCariGrubuId")).toInt()
                         : 0;
    return CariBaglaminiYayinla(grup);
}

void TFUrunKampanyaBilgileri::btnSmsGonderClick()
{
    CommitActiveEdit(focusWidget());
    if (!FMesaj->GirdiUygun(!FMesajGonderimListesi->isEmpty(), MasterGrid))
        return;
    TSmsGonderimi gonderim = FMesaj->Gonderim();
    // The list carries no balances: the placeholder reads "0".
    gonderim.BakiyeYaz = false;
    FMesaj->Gonder(gonderim, *FMesajGonderimListesi);
    MasterGrid->setFocus();
    if (dsMain->rowCount() > 0)
        MasterGrid->setCurrentIndex(dsMain->index(0, 0));
}

int TFUrunKampanyaBilgileri::Kontor() const
{
    return FMesaj->Kontor();
}
