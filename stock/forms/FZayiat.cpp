/*
 * Window of one day's wastage document: it supplies the grid's columns, rows and actions and
 * leaves storage, rights and tracking calls to the TZayiatService it owns. A scanned or typed code
 * enters through KodOkundu and a picked product through UrunSecildi; both lead to UrunGir, which
 * has the service make the line at once or fills the row under edit. That row later reaches
 * SatirKaydet as a value list. Sutunlar and Satir share one column order, while the other methods
 * find cells by field name through Alan.
 */
#include "stock/forms/FZayiat.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Stok.h"
#include "data/Zayiat.h"
#include "stock/ZayiatService.h"
#include "stock/StokTanimla.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/forms/FMiadiDolanlar.h"
#include "stock/forms/PencereAraclari.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QToolBar>

using kalmora::ui::TGridColumn;

namespace {

// Hidden columns carry keys and pack data along with the row, so SatirKaydet can read them back.
// The field name doubles as a caption that is not shown.
TGridColumn Gizli(const char *aAlan)
{
    TGridColumn c = TGridColumn::Of(QString::fromLatin1(aAlan), QString::fromLatin1(aAlan));
    c.Visible = false;
    c.ReadOnly = true;
    return c;
}

} // namespace

TFZayiat::TFZayiat(QWidget *aOwner) : TFGunlukStokBelgesi(aOwner), FService(std::make_unique<TZayiatService>())
{
    setObjectName(QStringLiteral("FZayiat"));
    setWindowTitle(QStringLiteral("Zayiat / Miadı Dolan Stok Çıkışı"));
    SetFisTipi(sftZayiat);
    static_cast<QBoxLayout *>(tsFisBilgileri()->layout())->addStretch(1);
    tsAltToplamlar()->parentWidget()->parentWidget()->hide();

    Button(QStringLiteral("btnItsOnay"))->setText(QStringLiteral("Onay (40)"));
    QAction *onay = Button(QStringLiteral("btnItsOnay"));
    QAction *imha = AddButton(QStringLiteral("btnITSImha"), QStringLiteral("İmha (30)"), false);
    QAction *cikar = AddButton(QStringLiteral("btnITSSistemdenCikarma"), QStringLiteral("Sistemden Çıkarma (10)"), false);
    // insertAction places an action before the given one, so the two calls yield İmha, Sistemden
    // Çıkarma, Onay in that order.
    BarManager()->insertAction(onay, imha);
    BarManager()->insertAction(onay, cikar);
    connect(imha, &QAction::triggered, this,
            [this] { RunUserAction([this] { ItsBildir(QStringLiteral("30"), QStringLiteral("İmha Bildirimi")); }, this); });
    connect(cikar, &QAction::triggered, this, [this] {
        RunUserAction([this] { ItsBildir(QStringLiteral("10"), QStringLiteral("Sistemden Çıkarma")); }, this);
    });
    QAction *miadi = AddButton(QStringLiteral("btnMiadiDolanlar"), QStringLiteral("Miadı Dolanlar"), false);
    // For an empty menu value(0) is null, and insertAction with a null anchor appends; otherwise
    // the entry becomes the first one of the menu.
    popMain()->insertAction(popMain()->actions().value(0), miadi);
    BarManager()->addAction(miadi);
    connect(miadi, &QAction::triggered, this, [this] { RunUserAction([this] { btnMiadiDolanlarClick(); }, this); });
    QAction *yazdir = Button(QStringLiteral("btnPrint"));
    yazdir->setVisible(true);
    yazdir->setEnabled(PencereAraclari::RaporOnizlemeVar());
}

void TFZayiat::btnPrintClick()
{
    TFGunlukStokBelgesi::btnPrintClick();
    kalmora::ui::TGridModel *m = Satirlar();
    if (m->rowCount() == 0 || !PencereAraclari::RaporOnizlemeVar())
        return;
    // Each name serves twice: as the dataset's field and, through Alan, as the key of the grid
    // column it is read from. A new field needs a column of that name in Sutunlar.
    const QList<TRaporVeriAlani> alanlar{{QStringLiteral("StokId"), QMetaType::Int, 0},
                                         {QStringLiteral("Barkod"), QMetaType::QString, 0},
                                         {QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                                         {QStringLiteral("Miktar"), QMetaType::Double, 0},
                                         {QStringLiteral("MalFazlasi"), QMetaType::Double, 0},
                                         {QStringLiteral("BrutFiyat"), QMetaType::Double, 0},
                                         {QStringLiteral("Tutar"), QMetaType::Double, 0},
                                         {QStringLiteral("Aciklama"), QMetaType::QString, 0},
                                         {QStringLiteral("IslemTarihi"), QMetaType::QDateTime, 0}};
    TRaporVeriSeti hareketler{QStringLiteral("Rapor Hareketleri"), alanlar, {}};
    for (int r = 0; r < m->rowCount(); ++r) {
        QVariantList satir;
        for (const TRaporVeriAlani &a : alanlar)
            satir << m->Value(r, Alan(a.Adi));
        hareketler.Satirlar << satir;
    }
    const QList<TRaporVeriSeti> veriSetleri{hareketler};
    PencereAraclari::RaporOnizle(this, veriSetleri,
                                 {{QStringLiteral("RaporBolumAdi"), QStringLiteral("TFZayiat")},
                                  {QStringLiteral("RaporTasarimAdi"), QStringLiteral("Miadı Dolanlar Listesi")},
                                  {QStringLiteral("AskForTasarimAdi"), true}});
}

TFZayiat::~TFZayiat()
{
    // FService is destroyed after this body but before the base class part. Grid and service link
    // are detached here so that the base destructor does not meet a pointer to a freed service.
    MasterGrid()->SetDataSource(nullptr);
    SetStokFisService(nullptr);
}

TStokFisServiceCore &TFZayiat::Servis()
{
    return *FService;
}

// The order is a contract with Satir: 15 columns matched by position. A column added in one place
// needs its value at the same position in the other.
QList<TGridColumn> TFZayiat::Sutunlar() const
{
    TGridColumn barkod = TGridColumn::Of(QStringLiteral("Barkod"), QStringLiteral("Barkod"));
    TGridColumn urun = TGridColumn::Of(QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı"));
    urun.ReadOnly = true;
    urun.Focusable = false;
    TGridColumn miktar = TGridColumn::Of(QStringLiteral("Miktar"), QStringLiteral("Miktar"));
    miktar.DisplayFormat = QStringLiteral(",0");
    TGridColumn fiyat = TGridColumn::Of(QStringLiteral("BrutFiyat"), QStringLiteral("Fiyat"));
    fiyat.DisplayFormat = QStringLiteral(",0.00");
    TGridColumn tutar = TGridColumn::Of(QStringLiteral("Tutar"), QStringLiteral("Tutar"));
    tutar.DisplayFormat = QStringLiteral(",0.00");
    tutar.ReadOnly = true;
    tutar.Focusable = false;
    TGridColumn aciklama = TGridColumn::Of(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"));
    return {Gizli("TransientId"), Gizli("Id"),      Gizli("StokId"),     barkod,          urun,
            miktar,               fiyat,            tutar,               aciklama,        Gizli("MalFazlasi"),
            Gizli("SeriBarkod"),  Gizli("SeriNo"),  Gizli("PartiNo"),    Gizli("MiadTarihi"), Gizli("IslemTarihi")};
}

// The four pack fields stay empty for a line read from the document. Unless UrunGir fills them for
// a scanned pack, saving the row again passes no serial number to the service.
QVariantList TFZayiat::Satir(const TStokHareketiDto &d) const
{
    return {d.TransientId, d.Id,       d.StokId,  d.Barkod,   d.UrunAdi,    d.Miktar,     d.BrutFiyat, d.Tutar,
            d.Aciklama,    d.MalFazlasi, QString(), QString(), QString(),   QVariant(),   d.IslemTarihi};
}

void TFZayiat::GunuAc(const QDateTime &aTarih)
{
    FService->GunlukFisiAc(aTarih);
}

QDateTime TFZayiat::BelgeyiAc(int aStokFisId)
{
    FService->Load(aStokFisId);
    if (!FService->Entity())
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    return FService->Entity()->Tarih();
}

// The right is checked for the document's day joined with the present clock time, not for the
// present day: at 14:30, a document two days old is checked for that older day at 14:30.
void TFZayiat::DuzenlemeKontrol(bool aYeni)
{
    TZayiatService::YetkiKontrol(aYeni ? yatYeni : yatDuzelt, QDateTime(Tarih(), QTime::currentTime()));
}

// SetValue takes no row and writes to the row under edit, so aRow is not needed. IslemTarihi is
// the present moment, even on a document of another day.
void TFZayiat::YeniSatir(int aRow)
{
    Q_UNUSED(aRow);
    kalmora::ui::TGridModel *m = Satirlar();
    m->SetValue(Alan(QStringLiteral("Miktar")), 1);
    m->SetValue(Alan(QStringLiteral("BrutFiyat")), 0.0);
    m->SetValue(Alan(QStringLiteral("Tutar")), 0.0);
    m->SetValue(Alan(QStringLiteral("MalFazlasi")), 0.0);
    m->SetValue(Alan(QStringLiteral("IslemTarihi")), QDateTime::currentDateTime());
}

// With a serial number the service is first asked for a finished line. If it returns an empty id,
// or there is no serial number, the open row is filled for the user to complete. An unknown stock
// id changes nothing.
void TFZayiat::UrunGir(int aStokId, const TKarekod &aKod)
{
    kalmora::ui::TGridModel *m = Satirlar();
    TStok *stok = FService->TStokFisServiceCore::FindStokById(aStokId);
    if (!stok)
        return;
    if (!aKod.SeriNo.isEmpty()) {
        // A priced pack is a line at once; the row typed into is given up.
        const QString transientId =
            FService->KarekodSatiri(stok, aKod.Barkod, aKod.SeriNo, aKod.PartiNo,
                                    aKod.MiadTarihi.isValid() ? QDateTime(aKod.MiadTarihi, QTime(0, 0)) : QDateTime(),
                                    QDateTime::currentDateTime());
        // An id means the line already exists in the document, so the row typed into must be
        // cancelled, not saved as a second line. Doldur comes last, when no edit is open, and gets
        // the new line's id.
        if (!transientId.isEmpty()) {
            Sonra([this, transientId] {
                MasterGrid()->PostEditor();
                if (Satirlar()->IsEditing())
                    Satirlar()->Cancel();
                Doldur(transientId);
            });
            return;
        }
    }
    if (m->EditRow() < 0)
        return;
    // Tutar can take the price unchanged because the quantity is set to 1: a price of 12.50 gives
    // an amount of 12.50.
    const double fiyat = FService->GetFiyat(stok, sfytSatis, QDateTime::currentDateTime());
    m->SetValue(Alan(QStringLiteral("StokId")), stok->Id());
    m->SetValue(Alan(QStringLiteral("Barkod")), stok->Barkod1());
    m->SetValue(Alan(QStringLiteral("UrunAdi")), stok->UrunAdi());
    m->SetValue(Alan(QStringLiteral("Miktar")), 1);
    m->SetValue(Alan(QStringLiteral("BrutFiyat")), fiyat);
    m->SetValue(Alan(QStringLiteral("Tutar")), fiyat);
    // Written even when aKod is empty, so a product chosen over a scanned one does not keep the
    // earlier pack's serial number.
    m->SetValue(Alan(QStringLiteral("SeriBarkod")), aKod.Barkod);
    m->SetValue(Alan(QStringLiteral("SeriNo")), aKod.SeriNo);
    m->SetValue(Alan(QStringLiteral("PartiNo")), aKod.PartiNo);
    m->SetValue(Alan(QStringLiteral("MiadTarihi")),
                aKod.MiadTarihi.isValid() ? QVariant(QDateTime(aKod.MiadTarihi, QTime(0, 0))) : QVariant());
    SutunaGit(QStringLiteral("Miktar"));
}

void TFZayiat::KodOkundu(int aRow, const TKarekod &aKod)
{
    Q_UNUSED(aRow);
    if (TStok *stok = aKod.Barkod.isEmpty() ? nullptr : FService->FindStokByBarkod(aKod.Barkod)) {
        UrunGir(stok->Id(), aKod);
        return;
    }
    Satirlar()->SetValue(Alan(QStringLiteral("Barkod")), aKod.Barkod);
    Sonra([this, aKod] {
        bool yeni = false;
        const int id = StokTanimlama::Tanimla({QStringLiteral("Kod"), aKod.Barkod}, yeni);
        // The row may have been closed during the definition, hence the second look at EditRow().
        // Unless yeni is set, an empty TKarekod is passed; it has no serial number, so UrunGir
        // just fills the row.
        if (id > 0 && Satirlar()->EditRow() >= 0)
            UrunGir(id, yeni ? aKod : TKarekod{});
        else
            SutunaGit(QStringLiteral("Barkod"));
    });
}

// Fields are looked up by name, so this method does not depend on the column order. A value absent
// from the list becomes 0, an empty text or an invalid date, since QList::value returns a default
// out of range. Barkod, UrunAdi and Tutar are not handed over.
QString TFZayiat::SatirKaydet(const QVariantList &v)
{
    TZayiatSatiri s;
    s.TransientId = v.value(Alan(QStringLiteral("TransientId"))).toString();
    s.Id = v.value(Alan(QStringLiteral("Id"))).toInt();
    s.StokId = v.value(Alan(QStringLiteral("StokId"))).toInt();
    s.Miktar = v.value(Alan(QStringLiteral("Miktar"))).toDouble();
    s.MalFazlasi = v.value(Alan(QStringLiteral("MalFazlasi"))).toDouble();
    s.BrutFiyat = v.value(Alan(QStringLiteral("BrutFiyat"))).toDouble();
    s.IslemTarihi = v.value(Alan(QStringLiteral("IslemTarihi"))).toDateTime();
    s.Aciklama = v.value(Alan(QStringLiteral("Aciklama"))).toString();
    s.SeriBarkod = v.value(Alan(QStringLiteral("SeriBarkod"))).toString();
    s.SeriNo = v.value(Alan(QStringLiteral("SeriNo"))).toString();
    s.PartiNo = v.value(Alan(QStringLiteral("PartiNo"))).toString();
    s.MiadTarihi = v.value(Alan(QStringLiteral("MiadTarihi"))).toDateTime();
    return FService->SatirKaydet(s);
}

// When the pack has already left the stock, the user is shown where it went. EAbort then replaces
// the exception, so the caller still learns that the line was not deleted.
void TFZayiat::SatirSil(const QString &aTransientId)
{
    try {
        FService->SatirSil(aTransientId, QDateTime(Tarih(), QTime::currentTime()));
    } catch (const ESeriAlreadyOutOfStock &e) {
        Tools::HareketinYeriniGoster(e);
        throw EAbort();
    }
}

void TFZayiat::btnItsOnayClick()
{
    ItsBildir(QStringLiteral("40"), QStringLiteral("Zayiat Bildirimi İTS Onay"));
}

void TFZayiat::ItsBildir(const QString &aKod, const QString &aAd)
{
    // The call names the base class on purpose: a plain btnItsOnayClick() would reach this class's
    // override, which calls ItsBildir again without end.
    TFRepoStokHareket::btnItsOnayClick(); // refuses while a line is being edited
    TZayiatService::YetkiKontrol(yatDuzelt, QDateTime(Tarih(), QTime::currentTime()));
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   aAd + QStringLiteral(" işlemi yapılacaktır.") + QStringLiteral("\r\n") +
                                       QStringLiteral("ONAYLIYOR MUSUNUZ ?"),
                                   mbNo))
        return;
    std::unique_ptr<TITSIslemleriDto> sonuc = FService->ZayiatITSBildir(aKod);
    // Refreshed before the result is judged, so the pack movements are current under the error
    // messages too.
    SeriHareketleriniYenile();
    const QString hata = TZayiatService::BildirimHatasi(*sonuc);
    if (!hata.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), hata);
    } else if (sonuc->SeriItems.empty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Bildirilecek karekodlu ürün bulunamadı!"));
    } else if (sonuc->ErrorCount > 0 && !ItsSonucunuGoster(*sonuc)) {
        // Without the result window the refused packs are listed here.
        QStringList satirlar;
        for (const auto &s : sonuc->SeriItems)
            satirlar << QStringLiteral("%1 %2").arg(s->Barkod, s->SeriNo);
        Tools::MessageDialog(QStringLiteral("Hata"),
                             QStringLiteral("İTS bildiriminde %1 hata oluştu!\r\n").arg(sonuc->ErrorCount) +
                                 satirlar.join(QStringLiteral("\r\n")));
    } else if (!sonuc->ITSBildirimID.isEmpty()) {
        Tools::Interaction().Notify(TZayiatService::BildirimBasarili());
    }
}

void TFZayiat::btnMiadiDolanlarClick()
{
    // PostShown tries to save the open row. A row still under edit afterwards was not accepted,
    // and the list of expired packs is then not opened over an unsaved line.
    if (Satirlar()->IsEditing())
        Satirlar()->PostShown();
    if (Satirlar()->IsEditing())
        return;
    // The service travels as a bare number without ownership, so the list works on the same
    // document object as this window. That needs FService to outlive the list, which the modal
    // call ensures.
    auto sonuc = TFRepoHareket::Execute<TFMiadiDolanlar>(
        this, 0, false, true,
        {QStringLiteral("InitialTarih"), QDateTime(Tarih(), QTime::currentTime()), QStringLiteral("zayiatServicePointer"),
         QVariant::fromValue(quintptr(FService.get()))},
        fskModal);
    if (sonuc && sonuc->GetValue(QStringLiteral("FormResult")).toInt() == 1)
        Yukle();
}

// An empty TKarekod has no serial number, so a picked product fills the open row and is not made a
// line at once.
void TFZayiat::UrunSecildi(int aStokId)
{
    UrunGir(aStokId, TKarekod{});
}
