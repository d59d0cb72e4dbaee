/*
 * Shows a borrowed list of packs in a read-only grid and lets the user deactivate the marked ones
 * or transfer them to wastage. Each row carries its pack's list position in a hidden column, and
 * marked rows lead back to the records through it. Both commands take the same path: collect the
 * marked packs, ask the user, then do the work; an empty vector after the first two steps ends the
 * command. The list must outlive the window and must not be resized while a command holds pointers
 * into it. The buttons run their commands through PortalKomutunuCalistir, which reports what they
 * throw.
 */
#include "tracking/web/FItsOnlineIslemlerMiadiDolanlar.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "data/ServiceBase.h"
#include "platform/orm/ObjectManager.h"
#include "stock/TakipIstemcileri.h"
#include "stock/ZayiatService.h"
#include "tracking/ItsOnlineIslemler.h"
#include "tracking/StokAffi.h"
#include "tracking/web/PortalKomutu.h"
#include "tracking/forms/FItsSonuc.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QToolBar>

using kalmora::ui::TGridColumn;
using namespace ItsOnlineIslemler;

namespace {

const QString kBaslik = QStringLiteral("ITS Online İşlemler");
// Matched by position with the captions in the constructor and with the values Yukle puts in a
// row, so a field added or moved here must be added or moved in both. Sira is the pack's index in
// the list.
const QStringList kAlanlar = {QStringLiteral("UrunAdi"), QStringLiteral("Barkod"), QStringLiteral("SeriNo"),
                              QStringLiteral("PartiNo"), QStringLiteral("SKT"), QStringLiteral("Sira")};

void uyar(const QString &aMetin)
{
    Tools::Interaction().Message(TMessageKind::Warning, QStringLiteral("Uyarı"), aMetin, 0);
}

// The chosen packs once the user agreed to aSoru (asked with their count);
// none when nothing was chosen (then the warning) or the user declined.
std::vector<const TItsOnlineIslemlerSeriDto *> onaylanan(std::vector<const TItsOnlineIslemlerSeriDto *> aSecilen,
                                                         const std::function<QString(int aAdet)> &aSoru)
{
    if (aSecilen.empty()) {
        uyar(QStringLiteral("Karekod seçmediniz."));
        return {};
    }
    // Only mrYes goes on; every other answer gives the empty vector, which the callers read as
    // stop.
    if (Tools::Interaction().Ask(QStringLiteral("Onay"), aSoru(int(aSecilen.size())), {mbYes, mbNo}, {}, mbNo) != mrYes)
        return {};
    return aSecilen;
}

} // namespace

TFItsOnlineIslemlerMiadiDolanlar::TFItsOnlineIslemlerMiadiDolanlar(QWidget *aOwner)
    : TFRepoHareket(aOwner), FListe(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FItsOnlineIslemlerMiadiDolanlar"));
    setWindowTitle(QStringLiteral("ITS Online İşlemler Miadı Dolan Ürünler Listesi"));
    // The window edits no records, so the inherited editing buttons are hidden. btnSelectAll
    // stays, as the commands work on marked rows.
    for (const char *b : {"btnNew", "btnDelete", "btnSave", "btnCancel", "btnDetail", "btnSelect"})
        Button(QString::fromLatin1(b))->setVisible(false);

    // Each deactivation button is inserted directly before this action, so the buttons end up in
    // the order of Deaktivasyonlar().
    QAction *hepsi = Button(QStringLiteral("btnSelectAll"));
    for (const TDeaktivasyon &d : Deaktivasyonlar()) {
        QAction *a = AddButton(d.Buton, d.Baslik, false);
        BarManager()->insertAction(hepsi, a);
        // The slot runs long after this loop, so it keeps a copy of the entry. The inner lambda
        // may refer to that copy, because PortalKomutunuCalistir runs it before it returns.
        const TDeaktivasyon islem = d;
        connect(a, &QAction::triggered, this, [this, islem] { PortalKomutunuCalistir([this, &islem] { btnITSOnayClick(islem); }); });
    }
    QAction *zayiat = AddButton(QStringLiteral("btnZaiyatAktar"), QStringLiteral("Zaiyat ve Miadı Dolanlardan Çık"), false);
    BarManager()->insertAction(Button(QStringLiteral("btnClose")), zayiat);
    connect(zayiat, &QAction::triggered, this, [this] { PortalKomutunuCalistir([this] { btnZaiyatAktarClick(); }); });

    const QStringList basliklar = {QStringLiteral("Ürün Adı"), QStringLiteral("Barkod"), QStringLiteral("Seri No"),
                                   QStringLiteral("Parti No"), QStringLiteral("Miad Tarihi"), QString()};
    for (int i = 0; i < kAlanlar.size(); ++i) {
        TGridColumn c = TGridColumn::Of(kAlanlar[i], basliklar[i]);
        c.ReadOnly = true;
        // Hidden but not left out: Secilenler reads this column to find the pack.
        c.Visible = kAlanlar[i] != QLatin1String("Sira");
        if (i == 0)
            c.Summary = kalmora::ui::TSummaryKind::skCount;
        FListe->Columns() << c;
    }
    MasterGrid()->SetDataSource(FListe);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid(), false, false, false, false, false, false, false, true);
    MasterGrid()->SetDataOptions(false, false, false, false);
}

TFItsOnlineIslemlerMiadiDolanlar::~TFItsOnlineIslemlerMiadiDolanlar()
{
    // The model is a child of this form and is destroyed with it; the grid lets go of it first and
    // so keeps no pointer to a deleted model.
    MasterGrid()->SetDataSource(nullptr);
}

int TFItsOnlineIslemlerMiadiDolanlar::Execute(QWidget *aOwner, std::vector<TItsOnlineIslemlerSeriDto> &aListe)
{
    // The list travels as an address in an integer property, whose writer SetResultListPointer
    // also fills the grid. The modal run keeps aListe alive for as long as the window uses it.
    auto form = CreateAndSetupForm<TFItsOnlineIslemlerMiadiDolanlar>(
        aOwner, {QStringLiteral("FormStyle"), 0, QStringLiteral("ResultListPointer"),
                 QVariant::fromValue(reinterpret_cast<quintptr>(&aListe))});
    return TFRepoForm::Execute(std::move(form), fskModal);
}

void TFItsOnlineIslemlerMiadiDolanlar::SetResultListPointer(quintptr aValue)
{
    // Zero is accepted: the pointer becomes null and Yukle shows an empty grid.
    FResultList = reinterpret_cast<std::vector<TItsOnlineIslemlerSeriDto> *>(aValue);
    Yukle();
}

// The rows are copies of the values, so a change in the list shows only after this runs again, and
// the stored positions hold only while the list keeps its order.
void TFItsOnlineIslemlerMiadiDolanlar::Yukle()
{
    QList<QVariantList> rows;
    if (FResultList) {
        rows.reserve(qsizetype(FResultList->size()));
        for (size_t i = 0; i < FResultList->size(); ++i) {
            const TItsOnlineIslemlerSeriDto &p = (*FResultList)[i];
            // The position goes last, where kAlanlar has Sira: the third pack gets 2, whatever row
            // it is shown in.
            rows << QVariantList{p.UrunAdi, p.Barkod, p.SeriNo, p.PartiNo, p.SKT, int(i)};
        }
    }
    FListe->Open(std::make_unique<kalmora::ui::TFixedRowSource>(kAlanlar, rows));
    FListe->LoadAll();
}

// The pointers lead into the caller's vector and end with its next reallocation; the commands use
// them up before they return.
std::vector<const TItsOnlineIslemlerSeriDto *> TFItsOnlineIslemlerMiadiDolanlar::Secilenler() const
{
    std::vector<const TItsOnlineIslemlerSeriDto *> l;
    if (!FResultList)
        return l;
    for (int row : FListe->MarkedRows()) {
        const int i = FListe->FieldValue(row, QStringLiteral("Sira")).toInt();
        // An index that does not fit the list, such as 5 in a list of 4, is dropped and no pointer
        // is formed past the end.
        if (i >= 0 && size_t(i) < FResultList->size())
            l.push_back(&(*FResultList)[size_t(i)]);
    }
    return l;
}

void TFItsOnlineIslemlerMiadiDolanlar::btnITSOnayClick(const TDeaktivasyon &aIslem)
{
    // Irreversible at drug tracking: only the packs the user chose go.
    const std::vector<const TItsOnlineIslemlerSeriDto *> secilenler =
        onaylanan(Secilenler(), [&aIslem](int aAdet) { return DeaktivasyonSorusu(aIslem, aAdet); });
    if (secilenler.empty())
        return;
    // Tested before the request is built and the job starts, although the factory is first called
    // in the worker.
    const TakipIstemcileri::TItsFactory fabrika = StokAffi::IstemciFabrikasi();
    if (!fabrika)
        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
    // Owned here and filled by reference in the job; the error count and the notification id are
    // read from it once RunJob is back.
    const std::unique_ptr<TITSIslemleriDto> istek = DeaktivasyonIstegi(secilenler);
    // The requests go from a worker with a client of its own: the window and
    // its stop button stay live while drug tracking answers.
    Tools::Interaction().RunJob(kBaslik,
                                aIslem.Islem + QStringLiteral(" işlemi için karekodlar ITS'ye gönderiliyor. Lütfen Bekleyiniz"),
                                0, true, [&](IProgress &aIlerleme) {
                                    const std::unique_ptr<IItsIslemleriService> its = fabrika();
                                    if (!its)
                                        throw Exception(QStringLiteral("İTS servisi kurulu değil!"));
                                    its->SetIlerleme(&aIlerleme);
                                    its->Deaktivasyon_ITSOnay(*istek, aIslem.Sebep);
                                });
    // A general error text comes before the count of failed packs, and success is told only if a
    // notification id came back. With none of the three, nothing is shown.
    if (const QString hata = TZayiatService::BildirimHatasi(*istek); !hata.isEmpty()) {
        Tools::Interaction().Message(TMessageKind::Error, QStringLiteral("Hata"), hata, 0);
    } else if (istek->ErrorCount > 0) {
        TFItsSonuc::Execute(this, *istek);
    } else if (!istek->ITSBildirimID.isEmpty()) {
        Tools::Interaction().Notify(TZayiatService::BildirimBasarili());
    }
}

void TFItsOnlineIslemlerMiadiDolanlar::btnZaiyatAktarClick()
{
    const std::vector<const TItsOnlineIslemlerSeriDto *> secilenler = onaylanan(Secilenler(), [](int) {
        return QStringLiteral("Seçtiğiniz karekodlar Zaiyat ve Miadı Dolanlara Aktarılacaktır. \r\nONAYLIYOR MUSUNUZ ?");
    });
    if (secilenler.empty())
        return;
    TZayiatAktarimi sonuc;
    try {
        auto ilerleme = Tools::Interaction().BeginProgress(
            kBaslik, QStringLiteral("Zaiyat ve Miadı Dolanlara Aktarılıyor... Lütfen Bekleyiniz"), int(secilenler.size()),
            false);
        const auto manager = CreateServiceObjectManager(true);
        sonuc = ZayiataAktar(*manager, secilenler, QDateTime::currentDateTime(), ilerleme.get());
    } catch (const EAbort &) {
        // Passed on to PortalKomutunuCalistir, which swallows it; the broad handler below would
        // otherwise show an abort as an error.
        throw;
    } catch (const std::exception &e) {
        // Nothing of the transfer was kept.
        TNotification n;
        n.Title = QStringLiteral("Hata");
        // An Exception gives its text as a QString through Message(); for other types what() is
        // read as UTF-8.
        const auto *k = dynamic_cast<const Exception *>(&e);
        n.Text = k ? k->Message() : QString::fromUtf8(e.what());
        n.Rgb = TNotification::ErrorRgb;
        n.TimeOut = 5;
        Tools::Interaction().Notify(n);
        return;
    }
    // Reached only when the transfer did not throw: the packs it left out are saved, and the user
    // is told where.
    if (!sonuc.Aktarilamayanlar.isEmpty()) {
        const QString yol = AktarilamayanlariKaydet(sonuc.Aktarilamayanlar);
        uyar(QStringLiteral("Aktarılamayan seriler \r\n") + yol + QStringLiteral("\r\n") + QStringLiteral("kaydedilmiştir."));
    }
}
