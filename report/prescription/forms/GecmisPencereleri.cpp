/*
 * Fills the history list windows of a doctor, institution or patient card. The constructors set
 * the captions, hidden fields and menus that the shared base TFGecmisListesi works from, and Oku
 * passes the period and the Initial id to a data service and returns its rows. The id is read
 * inside Oku and not in the constructor, so the opener has to set it after construction and before
 * the list is read. Two windows switch printing off, and the one for a patient's drugs narrows the
 * printout to the marked rows.
 */
#include "report/prescription/forms/GecmisPencereleri.h"

#include "common/ApplicationExceptions.h"
#include "db/connection/DBConnection.h"
#include "prescription/HastaService.h"
#include "report/data/ListeServisleri.h"
#include "report/stock/forms/UrunBilgiPaneli.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Asks for the connection anew on every call, so a window does not hold on to one between two
// reads. A null pointer is turned into an exception here because the callers pass the reference
// straight to a service and have no check of their own.
kalmora::orm::Connection &baglanti()
{
    kalmora::orm::Connection *c = TDBConnection::GetInstance().Connection();
    if (!c)
        throw Exception(QStringLiteral("Veritabanı bağlantısı kurulamadı."));
    return *c;
}

} // namespace

TFDoktorunHastalari::TFDoktorunHastalari(QWidget *aOwner) : TFGecmisListesi(aOwner)
{
    setObjectName(QStringLiteral("FDoktorunHastalari"));
    // The first text of a pair is a field name in the rows that Oku returns, the second its column
    // caption; a field renamed in the service has to be renamed here too.
    Basliklar = {{QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi")},
                 {QStringLiteral("HastaIsmi"), QStringLiteral("Hasta Adı Soyadı")}};
}

TRaporVeriSeti TFDoktorunHastalari::Oku(const QDate &aBaslangic, const QDate &aBitis)
{
    // The service is a temporary that lives for this one read, so nothing carries over from one
    // period to the next.
    return TGetDoktorHastalariService(baglanti()).GetDoktorHastalari(aBaslangic, aBitis, InitialDoktorID);
}

TFDoktorIlaclari::TFDoktorIlaclari(QWidget *aOwner) : TFGecmisListesi(aOwner)
{
    setObjectName(QStringLiteral("FDoktorIlaclari"));
    Basliklar = {{QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi")},
                 {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")}};
}

TRaporVeriSeti TFDoktorIlaclari::Oku(const QDate &aBaslangic, const QDate &aBitis)
{
    return TGetDoktorIlaclariService(baglanti()).GetDoktorIlaclari(aBaslangic, aBitis, InitialDoktorID);
}

TFKurumHastaIlaclari::TFKurumHastaIlaclari(QWidget *aOwner) : TFGecmisListesi(aOwner)
{
    setObjectName(QStringLiteral("FKurumHastaIlaclari"));
    Basliklar = {{QStringLiteral("Tarih"), QStringLiteral("Tarih")}, {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")}};
}

TRaporVeriSeti TFKurumHastaIlaclari::Oku(const QDate &aBaslangic, const QDate &aBitis)
{
    return TKurumHastaIlacService(baglanti()).GetList(aBaslangic, aBitis, InitialKurumID);
}

TFHastaninDoktorlari::TFHastaninDoktorlari(QWidget *aOwner) : TFGecmisListesi(aOwner)
{
    setObjectName(QStringLiteral("FHastaninDoktorlari"));
    // The flag is for the base class, while hiding the button takes the command out of the user's
    // sight; change the two together.
    Yazdirilir = false;
    btnYazdir->setVisible(false);
    Basliklar = {{QStringLiteral("DoktorIsmi"), QStringLiteral("Doktor İsmi")},
                 {QStringLiteral("IslemTarihi"), QStringLiteral("İşlem Tarihi")}};
}

TRaporVeriSeti TFHastaninDoktorlari::Oku(const QDate &aBaslangic, const QDate &aBitis)
{
    return TGetHastaDoktorlariService(baglanti()).GetHastaDoktorlari(aBaslangic, aBitis, InitialHastaID);
}

// Defined here so that the header gets by with a forward declaration. The panel is owned by its Qt
// parent, the bottom page, so Ui holds a plain pointer and does not delete it.
struct TFHastaninAldigiilaclar::Ui {
    // The focused row's product: on hand, sale price and its date, shelf.
    TUrunBilgiPaneli *UrunPaneli = nullptr;
};

TFHastaninAldigiilaclar::TFHastaninAldigiilaclar(QWidget *aOwner) : TFGecmisListesi(aOwner), ui(std::make_unique<Ui>())
{
    setObjectName(QStringLiteral("FHastaninAldigiilaclar"));
    Basliklar = {{QStringLiteral("IslemTarihi"), QStringLiteral("Tarih")},
                 {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                 {QStringLiteral("FisTipi"), QStringLiteral("İşlem Yeri")}};
    // Appends to the hidden fields instead of assigning, so entries already in the list stay
    // hidden.
    Gizliler << QStringLiteral("Barkod") << QStringLiteral("HastaId") << QStringLiteral("HastaAdi")
             << QStringLiteral("HastaSoyadi") << QStringLiteral("HastaTcKimlik") << QStringLiteral("KurumId")
             << QStringLiteral("Firma");
    // Rows are marked for the printout (Space).
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, false, false, false, false, false, true);
    // The base may have no button of this name, hence the null check; when it is there, it gets
    // this window's caption and is made visible.
    if (QAction *a = Button(QStringLiteral("btnSelectAll"))) {
        a->setText(QStringLiteral("Hepsini Seç"));
        a->setVisible(true);
    }
    if (QAction *a = Button(QStringLiteral("btnSelectNone"))) {
        a->setText(QStringLiteral("Seçilenleri Kaldır"));
        a->setVisible(true);
    }
    UrunMenusuEkle(QStringLiteral("StokId"), QStringLiteral("Barkod"));
    // The focused row's product under the list.
    tsAltToplamlar()->parentWidget()->parentWidget()->show();
    auto *alt = new QVBoxLayout(tsAltToplamlar());
    ui->UrunPaneli = new TUrunBilgiPaneli(tsAltToplamlar());
    alt->addWidget(ui->UrunPaneli);
    alt->addWidget(new QLabel(QStringLiteral("Space Tuşu ile çoklu seçim yapabilirsiniz."), tsAltToplamlar()));
    // Moving the focus looks up the new row's product and shows it in the panel. The lookup runs
    // inside RunUserAction, and aRow is copied into the inner lambda.
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this, [this](int aRow) {
        RunUserAction([this, aRow] { ui->UrunPaneli->Goster(StokService(), SatirinUrunu(aRow)); }, this);
    });
}

// Defined in the source file because unique_ptr needs the complete Ui to delete it, and the header
// only declares that type.
TFHastaninAldigiilaclar::~TFHastaninAldigiilaclar() = default;

TRaporVeriSeti TFHastaninAldigiilaclar::Oku(const QDate &aBaslangic, const QDate &aBitis)
{
    // Only the period and the patient vary here; the other filter arguments are fixed for this
    // window.
    return TGetHastaIlaclariService(baglanti())
        .GetHastaIlaclari(aBaslangic, aBitis, -1, -1, InitialHastaID, QStringLiteral("H"), {}, {}, {}, {});
}

// Chooses what is printed. With rows 0 and 2 marked in a list of five, the result holds those two;
// with no mark it holds all five.
TRaporVeriSeti TFHastaninAldigiilaclar::YazdirilacakSatirlar() const
{
    const QList<int> isaretli = Model()->MarkedRows();
    if (isaretli.isEmpty())
        return Satirlar();
    // Starting from a copy keeps the field definitions and the other members of the set; only the
    // rows are replaced.
    TRaporVeriSeti r = Satirlar();
    r.Satirlar.clear();
    // value(i) gives an empty row for an index outside the list, where at(i) would be an error.
    for (int i : isaretli)
        r.Satirlar << Satirlar().Satirlar.value(i);
    return r;
}

TFHastaninIlacBitim::TFHastaninIlacBitim(QWidget *aOwner) : TFGecmisListesi(aOwner)
{
    setObjectName(QStringLiteral("FHastaninIlacBitim"));
    Yazdirilir = false;
    btnYazdir->setVisible(false);
    DonemsizListe();
    Basliklar = {{QStringLiteral("Barkod1"), QStringLiteral("Barkod")},
                 {QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                 {QStringLiteral("Miktar"), QStringLiteral("Adet")},
                 {QStringLiteral("IlacBitimTarihi"), QStringLiteral("İlaç Bitim Tarihi")}};
    // These fields stay in the rows although they are not shown: stokHareketId is still needed by
    // HareketYeriEkle below.
    Gizliler << QStringLiteral("stokHareketId") << QStringLiteral("BrutFiyat") << QStringLiteral("Tutar");
    UrunMenusuEkle(QStringLiteral("StokId"), QStringLiteral("Barkod1"));
    HareketYeriEkle(QStringLiteral("stokHareketId"));
}

// Both dates are ignored, in line with DonemsizListe in the constructor. The service returns plain
// result rows here, so the row set is put together by hand.
TRaporVeriSeti TFHastaninIlacBitim::Oku(const QDate &, const QDate &)
{
    THastaService hastalar;
    TRaporVeriSeti v;
    // The order of this list fixes the column order: the loop below reads the values by walking
    // the same list, so a field added here is also read from the result row by that name.
    v.Alanlar = {{QStringLiteral("StokId"), QMetaType::Int},        {QStringLiteral("stokHareketId"), QMetaType::Int},
                 {QStringLiteral("Barkod1"), QMetaType::QString},   {QStringLiteral("UrunAdi"), QMetaType::QString},
                 {QStringLiteral("IlacBitimTarihi"), QMetaType::QDateTime}, {QStringLiteral("Miktar"), QMetaType::Double},
                 {QStringLiteral("BrutFiyat"), QMetaType::Double},  {QStringLiteral("Tutar"), QMetaType::Double}};
    for (const kalmora::orm::ResultRow &r : hastalar.GetHastaninIlacBitimBilgileri(InitialHastaID)) {
        QVariantList satir;
        for (const TRaporVeriAlani &a : v.Alanlar)
            satir << r.Value(a.Adi);
        v.Satirlar << satir;
    }
    return v;
}
