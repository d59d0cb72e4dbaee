/*
 * Gives the account report screens their shared parts: printing with extra datasets, ready-made
 * filter controls, popup menus tied to the selected row, and helpers that search, extend and sort
 * a TRaporVeriSeti. The menus read the current row of MasterGrid from dsMain just before they
 * open, write its ids to the global context list and enable their items to match. ReceteEylemleri
 * wraps the menu hook it finds, so it has to come after the method that sets that menu up.
 * Printing loads the report first if there is no list yet.
 */
#include "report/account/forms/RaporEkrani.h"

#include "common/BStringList.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "report/RaporSorgusu.h"
#include "report/data/CariRaporService.h"
#include "report/data/RaporSorgu.h"
#include "data/Recete.h"
#include "prescription/ReceteDokumVeriSetleri.h"
#include "prescription/ReceteService.h"
#include "common/widgets/ToolsWindows.h"
#include "common/ApplicationConsts.h"
#include "report/forms/FRaporOnizleme.h"
#include "platform/orm/Connection.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "ui/EnumerationComboBoxProvider.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "data/ProgramParametreleri.h"

#include <QAction>
#include <QSet>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

// Turns the stock quantity display off and takes over the print button of the base screen.
TFRaporEkrani::TFRaporEkrani(QWidget *aOwner) : TFStokRaporEkrani(aOwner)
{
    StokMevcuduGosterilsin = false;
    lblStokMevcudu->hide();
    if (auto *yazdir = findChild<QAction *>(QStringLiteral("btnYazdir"))) {
        // Drops all receivers of the signal, so that one click does not also run an earlier print
        // handler. The new connection calls the virtual btnPrintClick, which lets a derived screen
        // print in its own way.
        QObject::disconnect(yazdir, &QAction::triggered, nullptr, nullptr);
        connect(yazdir, &QAction::triggered, this, [this] { Calistir([this] { btnPrintClick(); }); });
    }
}

void TFRaporEkrani::btnPrintClick()
{
    AlanListeleriyleYazdir();
}

// Prints the grid's rows together with the parameter sets and aEkler. The lists sets and adlar run
// in parallel: a set added to one needs its name added at the same place in the other.
void TFRaporEkrani::EkliYazdir(const QList<TRaporVeriSeti> &aEkler, const QVariantList &aCiftler, bool aEklerSonda,
                               const QString &aBaslik)
{
    // Loads the report if that has not been done; when there is still no list afterwards, nothing
    // is printed.
    if (!DataSourceList())
        btnShowReportClick();
    if (!DataSourceList())
        return;
    QList<TRaporVeriSeti> sets = ParametreVeriSetleri();
    QStringList adlar{QStringLiteral("Eczane Parametreleri"), QStringLiteral("Program Parametreleri")};
    const auto ekle = [&] {
        for (const TRaporVeriSeti &e : aEkler) {
            sets << e;
            adlar << e.Adi;
        }
    };
    if (aEklerSonda) {
        // The rows go out as the grid's filter and sort leave them, not as the query returned
        // them.
        sets << ApplyGridFilterAndSort();
        adlar << RaporSorgusu::KRaporHareketleri;
        ekle();
    } else {
        ekle();
        // The rows last: the data band "DetailData1" shows the last dataset.
        sets << ApplyGridFilterAndSort();
        adlar << RaporSorgusu::KRaporHareketleri;
    }
    yuklenenTasarimAdi = SeciliTasarim();
    QVariantList ciftler{QStringLiteral("AskForTasarimAdi"), true};
    // The caller's pairs follow the fixed one, again name before value.
    ciftler << aCiftler;
    TFRaporOnizleme::Execute(nullptr, raporBolumAdi.isEmpty() ? BolumAdi() : raporBolumAdi, yuklenenTasarimAdi, sets,
                             adlar, ciftler, &HiddenFieldsList, &VisibleFieldsList, aBaslik);
    // Copied before the designs are reloaded, so the choice can be restored whatever the reload
    // does to the box.
    const QString secilen = yuklenenTasarimAdi;
    RaporTasarimlariniYukle();
    // Exact, case-sensitive match; a design that is no longer in the list leaves the box as the
    // reload set it.
    if (const int i = cbxRaporTasarim->findText(secilen, Qt::MatchFixedString | Qt::MatchCaseSensitive); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}

// Position 0 has a fixed name and needs no parameters; 1 to 5 take theirs from the pharmacy
// parameters. Other numbers, or missing parameters, give an empty name.
QString TFRaporEkrani::BankaAdi(int aBankaPosNo)
{
    if (aBankaPosNo == 0)
        return QStringLiteral("Banka 1");
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    if (!p)
        return {};
    switch (aBankaPosNo) {
    case 1: return p->BankaPosAdi1;
    case 2: return p->BankaPosAdi2;
    case 3: return p->BankaPosAdi3;
    case 4: return p->BankaPosAdi4;
    case 5: return p->BankaPosAdi5;
    default: return {};
    }
}

// Position of the first field with exactly this name, case included, or -1. Callers use it as the
// index into each row, so the values of a row must stand in the order of Alanlar.
int TFRaporEkrani::AlanSirasi(const TRaporVeriSeti &aListe, const QString &aAlan)
{
    for (int i = 0; i < aListe.Alanlar.size(); ++i)
        if (aListe.Alanlar.at(i).Adi == aAlan)
            return i;
    return -1;
}

// Adds a computed column at the end. The field is declared as text, whatever type aDeger returns.
void TFRaporEkrani::AlanEkle(TRaporVeriSeti &aListe, const QString &aAlan,
                             const std::function<QVariant(const QVariantList &)> &aDeger)
{
    aListe.Alanlar << TRaporVeriAlani{aAlan, QMetaType::QString, 100};
    // aDeger sees the row before the new value is appended, so it can read the existing columns by
    // their old positions.
    for (QVariantList &satir : aListe.Satirlar)
        satir << aDeger(satir);
}

TFRaporEkrani::~TFRaporEkrani() = default;

void TFRaporEkrani::VarsayilanDonem(TNorvik_cxDateEdit *aBaslangic, TNorvik_cxDateEdit *aBitis, TVarsayilanDonem aDonem)
{
    // Read once, so both dates come from the same day even around midnight.
    const QDate bugun = QDate::currentDate();
    const QDate ayBasi(bugun.year(), bugun.month(), 1);
    switch (aDonem) {
    case vdAyBasindanBugune: aBaslangic->SetDate(ayBasi); aBitis->SetDate(bugun); break;
    case vdBirAyOnce: aBaslangic->SetDate(bugun.addMonths(-1)); aBitis->SetDate(bugun); break;
    // Last day of the month: on 15 February 2024 the first of the month plus one month is 1 March,
    // less one day is 29 February.
    case vdBuAy: aBaslangic->SetDate(ayBasi); aBitis->SetDate(ayBasi.addMonths(1).addDays(-1)); break;
    }
}

// A card whose title is NULL drops out too, since the comparison is then not true. Sorting by
// title and then id gives cards with the same title a fixed order.
TRaporSorgu TFRaporEkrani::KartListesiSorgusu()
{
    return {QStringLiteral("SELECT cb.ID AS \"Id\", dbo.GetCariHesapUnvani(cb.ID) AS \"HesapUnvani\" FROM CARIBASE cb "
                           "WHERE dbo.GetCariHesapUnvani(cb.ID) <> '' ORDER BY 2, 1"),
            {}};
}

// A range box over the account cards. The query is not run here but each time the box calls its
// loader, which builds a new row source.
TRaporAralikKutusu *TFRaporEkrani::KartAraligi(const QString &aAd)
{
    auto *kutu = new TRaporAralikKutusu(tsGenel);
    kutu->setObjectName(aAd);
    // The loader keeps this plain pointer, so the box must not load after the screen's service is
    // gone.
    TStokRaporService *service = FStokRaporService.get();
    kutu->SetYukleyici(
        [service]() -> std::unique_ptr<kalmora::ui::IGridRowSource> {
            const TRaporSorgu s = KartListesiSorgusu();
            return std::make_unique<kalmora::ui::TSqlCursorRowSource>(service->GetConnection(), s.Sql, s.Params);
        },
        QStringLiteral("HesapUnvani"));
    return kutu;
}

// Keys of zero or below count as no selection and give an empty text instead of "0" or "-1".
QString TFRaporEkrani::KartId(TRaporAralikKutusu *aKutu)
{
    const int id = Anahtar(aKutu);
    return id > 0 ? QString::number(id) : QString();
}

// Tests the key and not the text, so text in the box without a chosen card is not taken for a
// name.
QString TFRaporEkrani::KartAdi(TRaporAralikKutusu *aKutu)
{
    return Anahtar(aKutu) > 0 ? aKutu->currentText() : QString();
}

// Writes the selected row's account to the global context and tells whether there is one. Both
// entries are written in every case: without a valid row they become -1 and 0, so the account of
// an earlier row does not linger.
bool TFRaporEkrani::CariYayinla(const QString &aIdAlani)
{
    qlonglong cari = -1;
    int grup = 0;
    const int row = MasterGrid->currentIndex().row();
    if (dsMain->Active() && row >= 0 && row < dsMain->rowCount()) {
        const QVariant id = dsMain->FieldValue(row, aIdAlani);
        if (!id.isNull() && id.toLongLong() > 0) {
            cari = id.toLongLong();
            grup = dsMain->FieldValue(row, QStringLiteral("HiddenCariGrubuId")).toInt();
        }
    }
    TBStringList &context = GlobalContextList();
    context.SetValue(QStringLiteral("ActiveCariID"), QString::number(cari));
    context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(grup));
    return cari > 0;
}

// Puts the same account menu on the grid and on the "btnDetay" button, where the screen has one.
void TFRaporEkrani::CariMenusu(const QString &aIdAlani)
{
    MasterGrid->PopupMenu = popCari;
    if (auto *detay = findChild<QToolButton *>(QStringLiteral("btnDetay")))
        detay->setMenu(popCari);
    // Runs at each opening, long after this method has returned; that is why the field name is
    // captured by value.
    popCari->BeforePopup = [this, aIdAlani](QObject *) {
        const bool var = CariYayinla(aIdAlani);
        // Actions marked "kalmoraEkranEylemi" are passed over, because ReceteEylemleri sets their
        // state itself.
        for (QAction *a : popCari->actions())
            if (!a->isSeparator() && a->property("kalmoraEkranEylemi").isNull())
                a->setEnabled(var);
        return true;
    };
}

TRaporAralikKutusu *TFRaporEkrani::ListeKutusu(const TRaporSorgu &aSorgu, const QString &aAlan, const QString &aAd)
{
    auto *kutu = new TRaporAralikKutusu(tsGenel);
    kutu->setObjectName(aAd);
    TStokRaporService *service = FStokRaporService.get();
    // The query is captured by value, since the caller's object may be gone when the box loads.
    kutu->SetYukleyici(
        [service, aSorgu]() -> std::unique_ptr<kalmora::ui::IGridRowSource> {
            return std::make_unique<kalmora::ui::TSqlCursorRowSource>(service->GetConnection(), aSorgu.Sql, aSorgu.Params);
        },
        aAlan);
    return kutu;
}

namespace {

void menuyuBagla(TFRepoRaporFiltre *aEkran, kalmora::ui::TNorvik_cxPopupMenu *aMenu)
{
    aEkran->MasterGrid->PopupMenu = aMenu;
    if (auto *detay = aEkran->findChild<QToolButton *>(QStringLiteral("btnDetay")))
        detay->setMenu(aMenu);
}

} // namespace

// aSatir turns a row number into the patient data the menu needs; a screen with other field names
// passes its own. Without it the hidden patient fields are read. This replaces popHasta's
// BeforePopup, so prescription actions must be added afterwards.
void TFRaporEkrani::HastaMenusu(std::function<THastaSatiri(int aRow)> aSatir)
{
    menuyuBagla(this, popHasta);
    if (!aSatir)
        aSatir = [this](int row) {
            THastaSatiri s;
            const QVariant h = dsMain->FieldValue(row, QStringLiteral("HiddenHastaId"));
            if (!h.isNull() && h.toLongLong() >= 1) {
                s.Hasta = h.toLongLong();
                const QVariant k = dsMain->FieldValue(row, QStringLiteral("HiddenKurumId"));
                // A patient without an institution gets -1, which later switches the institution
                // items off.
                s.Kurum = k.isNull() ? -1 : k.toLongLong();
                s.TcNo = dsMain->FieldValue(row, QStringLiteral("HiddenHastaTcNo")).toString();
                s.Isim = dsMain->FieldValue(row, QStringLiteral("HastaAdiSoyadi")).toString();
            }
            return s;
        };
    popHasta->BeforePopup = [this, aSatir](QObject *) {
        THastaSatiri s;
        const int row = MasterGrid->currentIndex().row();
        TBStringList &context = GlobalContextList();
        if (dsMain->Active() && row >= 0 && row < dsMain->rowCount())
            s = aSatir(row);
        // The number and name are written for a real patient only, while the two ids below are
        // written in both cases. Without a patient the institution is cleared as well, even if
        // aSatir supplied one.
        if (s.Hasta > 0) {
            context.SetValue(QStringLiteral("HastaTCNo"), s.TcNo);
            context.SetValue(QStringLiteral("HastaIsmi"), s.Isim);
        } else {
            s.Kurum = -1;
        }
        context.SetValue(QStringLiteral("ActiveHastaID"), QString::number(s.Hasta));
        context.SetValue(QStringLiteral("ActiveKurumID"), QString::number(s.Kurum));
        // The six patient items, then the two institution items.
        int i = 0;
        // The items are told apart by position, and separators and marked actions do not advance
        // i. With patient 12 and no institution, items 0 to 5 are enabled and the rest disabled. A
        // new item in popHasta therefore has to respect this order.
        for (QAction *a : popHasta->actions())
            if (!a->isSeparator() && a->property("kalmoraEkranEylemi").isNull())
                a->setEnabled(i++ < 6 ? s.Hasta > 0 : s.Kurum > 0);
        return true;
    };
}

// The context entry is written only when the row has an institution value; otherwise it stays as
// it was and the items are disabled, because kurum is still -1.
void TFRaporEkrani::KurumMenusu()
{
    menuyuBagla(this, popKurum);
    popKurum->BeforePopup = [this](QObject *) {
        qlonglong kurum = -1;
        const int row = MasterGrid->currentIndex().row();
        if (dsMain->Active() && row >= 0 && row < dsMain->rowCount()) {
            const QVariant k = dsMain->FieldValue(row, QStringLiteral("HiddenKurumId"));
            if (!k.isNull()) {
                kurum = k.toLongLong();
                GlobalContextList().SetValue(QStringLiteral("ActiveKurumID"), QString::number(kurum));
            }
        }
        for (QAction *a : popKurum->actions())
            if (!a->isSeparator())
                a->setEnabled(kurum > 0);
        return true;
    };
}

void TFRaporEkrani::DoktorMenusu()
{
    menuyuBagla(this, popDoktor);
    popDoktor->BeforePopup = [this](QObject *) {
        qlonglong cari = -1;
        const int row = MasterGrid->currentIndex().row();
        if (dsMain->Active() && row >= 0 && row < dsMain->rowCount()) {
            const QVariant id = dsMain->FieldValue(row, QStringLiteral("HiddenCariId"));
            if (!id.isNull() && id.toLongLong() > 0)
                cari = id.toLongLong();
        }
        TBStringList &context = GlobalContextList();
        context.SetValue(QStringLiteral("ActiveCariID"), QString::number(cari));
        // The group is the constant 3 here, not read from the row as in CariYayinla; without an
        // account it is 0.
        context.SetValue(QStringLiteral("ActiveCariGrup"), QString::number(cari > 0 ? 3 : 0));
        for (QAction *a : popDoktor->actions())
            if (!a->isSeparator())
                a->setEnabled(cari > 0);
        return true;
    };
}

// First usable text among the given fields of the selected row, in their order. Fields the list
// lacks are skipped, as are blanks and "0": with IslemNo "0" and HiddenIslemNo " 123 " the result
// is "123".
QString TFRaporEkrani::SeciliMetin(const QStringList &aAlanlar) const
{
    const int row = MasterGrid->currentIndex().row();
    if (!dsMain->Active() || row < 0 || row >= dsMain->rowCount())
        return {};
    for (const QString &a : aAlanlar)
        if (dsMain->FindColumn(a) >= 0) {
            const QString t = dsMain->FieldValue(row, a).toString().trimmed();
            if (!t.isEmpty() && t != QLatin1String("0"))
                return t;
        }
    return {};
}

// Id of the selected row's prescription, or 0 if there is none. It reads the field named in
// FReceteIdAlani, which ReceteEylemleri sets.
int TFRaporEkrani::SeciliRecete() const
{
    const int row = MasterGrid->currentIndex().row();
    if (!dsMain->Active() || row < 0 || row >= dsMain->rowCount())
        return 0;
    // Rows flagged OldData count as having no prescription, which disables the actions that need
    // one.
    if (dsMain->FindColumn(QStringLiteral("OldData")) >= 0 && dsMain->FieldValue(row, QStringLiteral("OldData")).toBool())
        return 0;
    const int id = dsMain->FieldValue(row, FReceteIdAlani).toInt();
    return id > 0 ? id : 0;
}

// Appends four prescription actions to a menu and extends its opening hook. Call it after
// HastaMenusu or CariMenusu, which would otherwise overwrite the hook set here.
void TFRaporEkrani::ReceteEylemleri(kalmora::ui::TNorvik_cxPopupMenu *aMenu, const QString &aReceteIdAlani)
{
    FReceteIdAlani = aReceteIdAlani;
    const auto eylem = [&](QAction *&aEylem, const QString &aMetin, const QString &aAd, std::function<void()> aIs) {
        aEylem = new QAction(aMetin, this);
        aEylem->setObjectName(aAd);
        // The mark keeps the menu's own hook from switching this action or counting it among the
        // patient items.
        aEylem->setProperty("kalmoraEkranEylemi", true);
        connect(aEylem, &QAction::triggered, this, [this, aIs] { Calistir(aIs); });
        aMenu->addAction(aEylem);
    };
    aMenu->addSeparator();
    eylem(btnReceteBilgisi, QStringLiteral("Reçete Bilgisi"), QStringLiteral("btnReceteBilgisi"), [this] {
        // The row is looked up when the action runs, not when the menu is built.
        if (const int id = SeciliRecete(); id > 0) {
            TBStringList l;
            l.SetValue(QStringLiteral("ID"), QString::number(id));
            BelgeyiGoster(ApplicationConsts::sftReceteliSatis, l);
        }
    });
    eylem(btnSgkIslemNoKopyala, QStringLiteral("SGK İşlem No Kopyala"), QStringLiteral("btnSgkIslemNoKopyala"), [this] {
        if (const QString no = SeciliMetin({QStringLiteral("IslemNo"), QStringLiteral("HiddenIslemNo")}); !no.isEmpty())
            Tools::CopyToMemory(no);
    });
    eylem(btnEReceteNoKopyala, QStringLiteral("E-Reçete No Kopyala"), QStringLiteral("btnEReceteNoKopyala"), [this] {
        if (const QString no = SeciliMetin({QStringLiteral("HiddenEreceteNo")}); !no.isEmpty())
            Tools::CopyToMemory(no);
    });
    eylem(btnReceteArkasiYazdir, QStringLiteral("Reçete Arkası Yazdır"), QStringLiteral("btnReceteArkasiYazdir"),
          [this] { ReceteArkasiYazdir(); });
    // The earlier hook is kept and runs first, so the context is already written when the states
    // below are set. Its result still decides the return value; without one it is true.
    auto onceki = aMenu->BeforePopup;
    aMenu->BeforePopup = [this, onceki](QObject *aSender) {
        const bool r = onceki ? onceki(aSender) : true;
        const bool recete = SeciliRecete() > 0;
        btnReceteBilgisi->setEnabled(recete && BelgeAcilabilir());
        btnReceteArkasiYazdir->setEnabled(recete);
        btnSgkIslemNoKopyala->setEnabled(!SeciliMetin({QStringLiteral("IslemNo"), QStringLiteral("HiddenIslemNo")}).isEmpty());
        btnEReceteNoKopyala->setEnabled(!SeciliMetin({QStringLiteral("HiddenEreceteNo")}).isEmpty());
        return r;
    };
}

// aSecili is a position counted from 0, not a value; -1 leaves nothing selected.
QComboBox *TFRaporEkrani::Liste(const QString &aEtiket, const QStringList &aMaddeler, const QString &aAd, int aSecili)
{
    QComboBox *c = SabitListe(aMaddeler, aAd);
    c->setCurrentIndex(aSecili);
    SatirEkle(aEtiket, c);
    return c;
}

// Sorts the rows in place by one field; a list without that field is left as it is. The sort is
// stable, so rows with equal values keep their order.
void TFRaporEkrani::Sirala(TRaporVeriSeti &aListe, const QString &aAlan, bool aAzalan)
{
    const int k = AlanSirasi(aListe, aAlan);
    if (k < 0)
        return;
    std::stable_sort(aListe.Satirlar.begin(), aListe.Satirlar.end(), [k, aAzalan](const QVariantList &a, const QVariantList &b) {
        const int c = QVariant::compare(a.value(k), b.value(k)) == QPartialOrdering::Less      ? -1
                      : QVariant::compare(a.value(k), b.value(k)) == QPartialOrdering::Greater ? 1
                                                                                              : 0;
        // Equal values give false in both directions, which std::stable_sort requires; negating
        // the ascending test would break that.
        return aAzalan ? c > 0 : c < 0;
    });
}

// Row numbers in dsMain that pass the grid's filter, in dsMain's order.
QList<int> TFRaporEkrani::GosterilenSatirlar() const
{
    QList<int> r;
    for (int i = 0; i < dsMain->rowCount(); ++i)
        if (!MasterGrid->FilteredOut(i))
            r << i;
    return r;
}

// Due dates of the slips in the list. Rows with a null or non-positive StokFisId are left out, and
// an id that occurs in two rows is passed on twice.
QList<TRaporFaturaVadeDto> TFRaporEkrani::ListelenenFaturaVadeleri(const TRaporVeriSeti &aListe)
{
    const int k = AlanSirasi(aListe, QStringLiteral("StokFisId"));
    if (k < 0)
        return {};
    QList<int> fisler;
    for (const QVariantList &r : aListe.Satirlar)
        if (!r.value(k).isNull() && r.value(k).toInt() > 0)
            fisler << r.value(k).toInt();
    return TCariRaporService().GetFaturaVadeleri(fisler);
}

TRaporVeriSeti TFRaporEkrani::VadeDetaylari(const QList<TRaporFaturaVadeDto> &aVadeler)
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Vade Detayları");
    v.Alanlar = {{QStringLiteral("FisId"), QMetaType::Int},
                 {QStringLiteral("VadeTarihi"), QMetaType::QDateTime},
                 {QStringLiteral("Tutar"), QMetaType::Double}};
    // The values must follow the order of the fields above, since rows carry no names.
    for (const TRaporFaturaVadeDto &d : aVadeler)
        v.Satirlar << QVariantList{d.FisId, d.VadeTarihi, d.Tutar};
    return v;
}

void TFRaporEkrani::TasarimSec(const QString &aAd)
{
    if (const int i = cbxRaporTasarim->findText(aAd, Qt::MatchFixedString | Qt::MatchCaseSensitive); i >= 0)
        cbxRaporTasarim->setCurrentIndex(i);
}

namespace {

// Fixed items by their value, in the order given.
class TSabitSecimProvider : public TEnumerationComboBoxProviderCore {
public:
    // Starts the base class with no items, then loads them as "value=text" lines, for instance
    // "3=Yazdırıldı".
    explicit TSabitSecimProvider(const QList<std::pair<int, QString>> &aMaddeler)
        : TEnumerationComboBoxProviderCore({}, false, {})
    {
        TBStringList l;
        for (const auto &[deger, metin] : aMaddeler)
            l.Add(QString::number(deger) + u'=' + metin);
        LoadItems(l);
    }
};

} // namespace

TNorvik_cxEntityCheckComboBox *TFRaporEkrani::SabitSecimListesi(const QString &aEtiket,
                                                                const QList<std::pair<int, QString>> &aMaddeler,
                                                                const QString &aAd)
{
    auto *c = Satir(aEtiket, new TNorvik_cxEntityCheckComboBox(tsGenel), aAd);
    c->SetProvider(std::make_shared<TSabitSecimProvider>(aMaddeler), true);
    // Shown when nothing is ticked, so whoever reads this box has to take an empty selection as no
    // restriction.
    c->SetEmptySelectionText(QStringLiteral("Hepsi"));
    return c;
}

// The box is created even when neither retail nor prescription sales use the OKC; it is then only
// hidden, and callers still get a valid pointer.
TNorvik_cxEntityCheckComboBox *TFRaporEkrani::OkcDurumuListesi()
{
    TNorvik_cxEntityCheckComboBox *c = SabitSecimListesi(
        QStringLiteral("Okc Durumu"),
        {{0, QStringLiteral("Yazdırma Gerekmiyor")}, {1, QStringLiteral("Beklemede")}, {2, QStringLiteral("Yazdırma Hatası")},
         {3, QStringLiteral("Yazdırıldı")}, {4, QStringLiteral("Durduruldu")}},
        QStringLiteral("cbxOkcDurumu"));
    // The label was made along with the row, so it is found through its buddy link.
    for (QLabel *l : tsGenel->findChildren<QLabel *>())
        if (l->buddy() == c)
            lblOkcState = l;
    const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
    const bool okc = p && (p->UseOKCPerakende || p->UseOKCRecete);
    c->setVisible(okc);
    if (lblOkcState)
        lblOkcState->setVisible(okc);
    return c;
}

namespace {

// The fields of "Reçete İlaçları" and the columns they are read from: the
// empty set and the query take both from here.
struct TReceteIlaciAlani {
    // Field name in the set and, in quotes, the column alias in the query.
    const char *Adi;
    QMetaType::Type Tip;
    // Uses the aliases sh and s of the query in ReceteIlaclari, so it must change with them.
    const char *Kolon;
};
// ReceteId has to stay first: ReceteIlaclari groups the lines by column 0.
constexpr TReceteIlaciAlani kReceteIlaciAlanlari[] = {
    {"ReceteId", QMetaType::Int, "sh.STOK_FIS_ID"}, {"StokId", QMetaType::Int, "sh.STOK_ID"},
    {"StokAdi", QMetaType::QString, "s.URUN_ADI"},  {"Miktar", QMetaType::Double, "sh.MIKTAR"},
    {"Fiyat", QMetaType::Double, "sh.FIYAT"},       {"Tutar", QMetaType::Double, "sh.TUTAR"}};

} // namespace

TRaporVeriSeti TFRaporEkrani::BosReceteIlaclari()
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Reçete İlaçları");
    for (const TReceteIlaciAlani &a : kReceteIlaciAlanlari)
        v.Alanlar << TRaporVeriAlani{QLatin1String(a.Adi), a.Tip};
    return v;
}

// The medicine lines of the listed prescriptions. Without aDoldur, without a ReceteId field or
// without a valid id, the result has the fields but no rows, and no query is run.
TRaporVeriSeti TFRaporEkrani::ReceteIlaclari(const TRaporVeriSeti &aSatirlar, bool aDoldur)
{
    TRaporVeriSeti v = BosReceteIlaclari();
    const int k = AlanSirasi(aSatirlar, QStringLiteral("ReceteId"));
    if (!aDoldur || k < 0)
        return v;
    // Each prescription once, in the rows' order (a year lists tens of thousands).
    QList<int> receteler;
    // The set only answers "seen before?"; the list beside it keeps the order, which QSet would
    // lose.
    QSet<int> gorulen;
    for (const QVariantList &r : aSatirlar.Satirlar)
        if (const int id = r.value(k).toInt(); id > 0 && !gorulen.contains(id)) {
            gorulen.insert(id);
            receteler << id;
        }
    if (receteler.isEmpty())
        return v;
    // All lines at once, then in the rows' order. The ids go as one integer
    // array: a year's list names tens of thousands.
    QStringList idler;
    idler.reserve(receteler.size());
    for (int id : std::as_const(receteler))
        idler << QString::number(id);
    QStringList kolonlar;
    for (const TReceteIlaciAlani &a : kReceteIlaciAlanlari)
        kolonlar << QStringLiteral("%1 AS \"%2\"").arg(QLatin1String(a.Kolon), QLatin1String(a.Adi));
    // Ids 7, 3, 7 in the rows are sent as "{7,3}" in a single parameter. The LEFT JOIN keeps lines
    // whose stock card is missing, with a null name.
    const TRaporVeriSeti satirlar = SorguCalistir(
        QStringLiteral("SELECT %1 "
                       "FROM STOK_HAREKET sh JOIN RECETE r ON r.STOK_FIS_ID = sh.STOK_FIS_ID LEFT JOIN STOK s ON s.ID = sh.STOK_ID "
                       "WHERE sh.STOK_FIS_ID = ANY (?::integer[]) ORDER BY sh.STOK_FIS_ID, sh.ID")
            .arg(kolonlar.join(QStringLiteral(", "))),
        {QLatin1Char('{') + idler.join(QLatin1Char(',')) + QLatin1Char('}')});
    // The query sorts by slip id, not by the list's order, so the lines are first collected per
    // prescription.
    QHash<int, QList<QVariantList>> receteye;
    for (const QVariantList &r : satirlar.Satirlar)
        receteye[r.value(0).toInt()] << r;
    // Back in the list's order: all lines of 7, then those of 3. An id without lines yields an
    // empty list and adds nothing.
    for (int id : receteler)
        v.Satirlar << receteye.value(id);
    return v;
}

void TFRaporEkrani::ReceteListesiYazdir(const TRaporVeriSeti &aIlaclar, bool aIlacli, const QDate &aBaslangic,
                                        const QDate &aBitis)
{
    if (!DataSourceList())
        btnShowReportClick();
    // Passing true puts the medicines after the rows, so they are the last dataset, the one the
    // data band shows. A null QTime makes each date start at midnight.
    EkliYazdir({aIlaclar},
               {QStringLiteral("SetNilToDetailData"), !aIlacli, QStringLiteral("RaporBaslangicTarih"),
                QDateTime(aBaslangic, QTime()), QStringLiteral("RaporBitisTarih"), QDateTime(aBitis, QTime())},
               true);
}

// Checks the selection again and returns quietly when there is no prescription or it cannot be
// loaded.
void TFRaporEkrani::ReceteArkasiYazdir()
{
    const int id = SeciliRecete();
    if (id <= 0)
        return;
    // Lives until the preview has returned, and recete is not deleted here.
    TReceteService receteler;
    TRecete *recete = receteler.GetById(id);
    if (!recete)
        return;
    const QList<TRaporVeriSeti> sets = ReceteDokumVeriSetleri::ReceteArkasi(receteler, recete);
    QStringList adlar;
    for (const TRaporVeriSeti &v : sets)
        adlar << v.Adi;
    TFRaporOnizleme::Execute(nullptr, QStringLiteral("TRecete.ReceteArkasiDokum"), QStringLiteral("ReceteArkasiDokum"), sets,
                             adlar, {QStringLiteral("AskForTasarimAdi"), true});
}
