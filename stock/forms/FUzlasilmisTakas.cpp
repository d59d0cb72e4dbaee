/*
 * Lists the reconciled swaps of one account in a date range and shows the lines of the focused one
 * on two sides with their totals. Getir empties everything through NewEntity, fills FTakaslar and
 * focuses its first row; TakasGoster then loads the focused swap into FService and hands its
 * received and given lines to FAlinan and FVerilen. Opening on a given swap and undoing a
 * reconciliation both go through Getir again. FGosterilenTakasId remembers which swap the sides
 * show, so that a reload of the same one can keep the focused lines.
 */
#include "stock/forms/FUzlasilmisTakas.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/ToolsWindows.h"
#include "data/Cari.h"
#include "data/Takas.h"
#include "data/YetkiManager.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/TakasService.h"
#include "stock/forms/TakasTarafi.h"
#include "stock/forms/TarihCariFiltresi.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>

#include <cmath>

using kalmora::ui::TGridColumn;

namespace {

// Column positions in FTakaslar. TakasAlanlari, the headings in the constructor and the row values
// in Getir follow the same order, so a new column has to go into all of them at the same place.
enum { tId, tUzlasmaTarihi, tAlinanMiktar, tAlinanFiyat, tVerilenMiktar, tVerilenFiyat };

const QStringList &TakasAlanlari()
{
    static const QStringList alanlar{QStringLiteral("Id"),
                                     QStringLiteral("UzlasmaTarihi"),
                                     QStringLiteral("AlinanUzlasilanMiktar"),
                                     QStringLiteral("AlinanUzlasilanFiyat"),
                                     QStringLiteral("VerilenUzlasilanMiktar"),
                                     QStringLiteral("VerilenUzlasilanFiyat")};
    return alanlar;
}

// A valid date becomes its midnight, so 5 March gives 05.03 00:00. An invalid one becomes a null
// QDateTime, which Getir passes on as an open bound.
QDateTime GunOlarak(const QDate &aTarih)
{
    return aTarih.isValid() ? QDateTime(aTarih, QTime(0, 0)) : QDateTime();
}

} // namespace

TFUzlasilmisTakas::TFUzlasilmisTakas(QWidget *aOwner)
    : TFRepoStokHareket(aOwner), FService(std::make_unique<TTakasService>()),
      FTakaslar(new kalmora::ui::TGridModel(this))
{
    setObjectName(QStringLiteral("FUzlasilmisTakas"));
    setWindowTitle(QStringLiteral("Uzlaşılmış Takas İşlemleri"));
    SetFisTipi(sftTakas);
    // The base gets a plain pointer; FService stays the owner.
    SetStokFisService(FService.get());
    TarihCariFiltresi::DuzenlemeDugmeleriniGizle(this);
    for (const char *name : {"btnDetail", "btnPrior", "btnNext"})
        if (QAction *a = Button(QString::fromLatin1(name)))
            a->setVisible(false);

    // Header: account, period, "Getir" and "Uzlaşmayı Sil".
    auto *ust = new QGridLayout(tsFisBilgileri());
    FsbeCari = new TNorvik_cxSearchButtonEdit(tsFisBilgileri());
    FsbeCari->setObjectName(QStringLiteral("sbeCari"));
    FsbeCari->SetProvider(TCariSearchButtonProvider::KendiServisiyle(FService->ObjectManager(), chtEczaneler));
    FdeBaslangic = new TNorvik_cxDateEdit(tsFisBilgileri());
    FdeBaslangic->setObjectName(QStringLiteral("deBaslangicTarihi"));
    FdeBitis = new TNorvik_cxDateEdit(tsFisBilgileri());
    FdeBitis->setObjectName(QStringLiteral("deBitisTarihi"));
    FbtnGetir = new QPushButton(QStringLiteral("Getir"), tsFisBilgileri());
    FbtnGetir->setObjectName(QStringLiteral("btnGetir"));
    FbtnUzlasmayiSil = new QPushButton(QStringLiteral("Uzlaşmayı Sil"), tsFisBilgileri());
    FbtnUzlasmayiSil->setObjectName(QStringLiteral("btnUzlasmayiSil"));
    ust->addWidget(new QLabel(QStringLiteral("Hesap Ünv."), tsFisBilgileri()), 0, 0);
    ust->addWidget(FsbeCari, 0, 1, 1, 4);
    ust->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), tsFisBilgileri()), 1, 0);
    ust->addWidget(FdeBaslangic, 1, 1);
    ust->addWidget(FdeBitis, 1, 2);
    ust->addWidget(FbtnGetir, 1, 3);
    ust->addWidget(FbtnUzlasmayiSil, 1, 4);
    ust->setColumnStretch(5, 1);
    connect(FbtnGetir, &QPushButton::clicked, this, UserAction([this] { Getir(); }));
    connect(FbtnUzlasmayiSil, &QPushButton::clicked, this, UserAction([this] { btnUzlasmayiSilClick(); }));

    // The line grid of the base lists the reconciliations.
    const QStringList basliklar{QString(),
                                QStringLiteral("Uzlaşma Tarihi"),
                                QStringLiteral("Uzlaşılan Miktar"),
                                QStringLiteral("Uzlaşılan Fiyat"),
                                QStringLiteral("Uzlaşılan Miktar"),
                                QStringLiteral("Uzlaşılan Fiyat")};
    // Headings and fields are paired by position. The received and given columns carry the same
    // headings, so only the field name tells them apart.
    for (int i = 0; i < TakasAlanlari().size(); ++i) {
        TGridColumn c = TGridColumn::Of(TakasAlanlari().at(i), basliklar.at(i));
        c.ReadOnly = true;
        // The id is hidden but has to be in the model: OdakliTakasId and LoadEntity find a swap by
        // it.
        c.Visible = i != tId;
        if (i == tAlinanFiyat || i == tVerilenFiyat)
            c.DisplayFormat = QStringLiteral(",0.00 ₺");
        if (i == tAlinanMiktar || i == tVerilenMiktar)
            c.DisplayFormat = QStringLiteral(",0");
        if (i == tUzlasmaTarihi)
            c.DisplayFormat = QStringLiteral("dd.MM.yyyy hh:mm");
        FTakaslar->Columns() << c;
    }
    MasterGrid()->setObjectName(QStringLiteral("TakasListGridView"));
    MasterGrid()->SetDataSource(FTakaslar);
    kalmora::ui::TDevExpressGridProperties::Prepare(MasterGrid());
    MasterGrid()->SetDataOptions(false, false, false, false);
    connect(MasterGrid(), &kalmora::ui::TNorvik_cxGrid::FocusedRowChanged, this,
            UserAction([this] { TakasGoster(); }));

    // The two sides take the place of the base's serial panel.
    const TTakasTaraflari taraflar = TTakasTaraflari::Kur(this, FService.get());
    FAlinan = taraflar.Alinan;
    FVerilen = taraflar.Verilen;
    if (auto *ayirac = findChild<QSplitter *>(QStringLiteral("splMain"))) {
        ayirac->setStretchFactor(0, 1);
        ayirac->setStretchFactor(2, 3);
    }

    // Footer: the difference and each side's totals.
    FToplamlar = std::make_unique<TTakasAltToplamlari>(tsAltToplamlar(), new QGridLayout(tsAltToplamlar()),
                                                       QStringLiteral("Toplam"), 0, 2);
    resize(1000, 700);
}

TFUzlasilmisTakas::~TFUzlasilmisTakas()
{
    // The members, FService among them, are destroyed after this body, while the child widgets
    // live on until the base destructor. Grid and account box are therefore cut off from the model
    // and the provider first; the provider was built on the service's object manager.
    MasterGrid()->SetDataSource(nullptr);
    FsbeCari->SetProvider(nullptr);
    FService->FreeUnAttachedObjects();
}

void TFUzlasilmisTakas::showEvent(QShowEvent *aEvent)
{
    TFRepoStokHareket::showEvent(aEvent);
    if (FGosterildi)
        return;
    FGosterildi = true;
    // Opened on a swap, the dates are the swap's already.
    if (FdeBaslangic->Date().isNull() && FdeBitis->Date().isNull()) {
        // Set only when both dates are empty. If one is already filled, the other stays empty and
        // so leaves its end of the range open.
        FdeBaslangic->SetDate(QDate::currentDate());
        FdeBitis->SetDate(QDate::currentDate());
    }
    // Connected only at the first show, so an account put in by LoadEntity before that can't start
    // a second Getir beside the one LoadEntity calls itself.
    connect(FsbeCari, &TNorvik_cxSearchButtonEdit::Changed, this, UserAction([this] { Getir(); }));
    FsbeCari->setFocus();
}

void TFUzlasilmisTakas::NewEntity()
{
    // The account and the dates are left as they are, because Getir calls this first and reads
    // them afterwards.
    FService->New(ttUzlasilmis);
    FTakaslar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(TakasAlanlari(), QList<QVariantList>{}));
    // No listed swap has the id -1, so the next TakasGoster carries no focused line over.
    FGosterilenTakasId = -1;
    FAlinan->Bosalt();
    FVerilen->Bosalt();
    ToplamlariHesapla();
}

void TFUzlasilmisTakas::LoadEntity(int aId)
{
    // An id of 0 or less, an id that isn't found and a swap of another type all open the window
    // empty.
    TTakas *takas = aId > 0 ? FService->GetById(aId) : nullptr;
    if (!takas || takas->TakasTipi() != ttUzlasilmis) {
        NewEntity();
        return;
    }
    const int cari = takas->CariId();
    FdeBaslangic->SetDate(takas->Tarih().date());
    FdeBitis->SetDate(takas->Tarih().date());
    FsbeCari->ShowItemId(cari);
    // From here on only aId is used and no longer takas, since Getir turns the service to a new
    // entity and then to the first listed swap.
    Getir();
    // The range is the swap's whole day, so the list can hold other swaps of the account, and the
    // wanted one is looked up by id. If it isn't listed, the first row keeps the focus.
    for (int r = 0; r < FTakaslar->rowCount(); ++r)
        if (FTakaslar->Value(r, tId).toInt() == aId)
            MasterGrid()->setCurrentIndex(FTakaslar->index(r, tUzlasmaTarihi));
    // Needed when the wanted row was already the current one and the grid reports no change of
    // focus.
    TakasGoster();
}

void TFUzlasilmisTakas::Getir()
{
    // Emptying comes first, so without an account the window doesn't go on showing the rows of the
    // former one.
    NewEntity();
    TCariBase *cari = TarihCariFiltresi::SeciliCari(FsbeCari);
    if (!cari) {
        InputControlManager()->SetModified(false);
        return;
    }
    // An empty date bounds nothing: no dates list every reconciliation.
    const TOwningList<TUzlasilmisTakasDto> liste = FService->GetKapaliTakasByCariAll(
        cari->Id(), GunOlarak(FdeBaslangic->Date()), GunOlarak(FdeBitis->Date()));
    QList<QVariantList> rows;
    for (const auto &d : liste)
        rows << QVariantList{d->Id, d->UzlasmaTarihi, d->AlinanUzlasilanMiktar, d->AlinanUzlasilanFiyat,
                             d->VerilenUzlasilanMiktar, d->VerilenUzlasilanFiyat};
    FTakaslar->Open(std::make_unique<kalmora::ui::TFixedRowSource>(TakasAlanlari(), std::move(rows)));
    if (FTakaslar->rowCount() > 0)
        MasterGrid()->setCurrentIndex(FTakaslar->index(0, tUzlasmaTarihi));
    // Called directly as well, because an empty list moves no focus and the sides still have to be
    // cleared.
    TakasGoster();
}

int TFUzlasilmisTakas::OdakliTakasId() const
{
    // Without a current cell the row is -1 and the result 0, which the callers take as no swap.
    const int row = MasterGrid()->currentIndex().row();
    return row >= 0 && row < FTakaslar->rowCount() ? FTakaslar->Value(row, tId).toInt() : 0;
}

void TFUzlasilmisTakas::TakasGoster()
{
    const int id = OdakliTakasId();
    if (id <= 0) {
        FGosterilenTakasId = -1;
        FAlinan->Bosalt();
        FVerilen->Bosalt();
    } else {
        // The focused lines are kept only when the same swap is loaded again: with 12 shown, a
        // reload of 12 returns to its lines, while a move to 15 starts without one. They have to
        // be read before Goster replaces the lines.
        const QString alinanOdak = id == FGosterilenTakasId ? FAlinan->OdakliTransientId() : QString();
        const QString verilenOdak = id == FGosterilenTakasId ? FVerilen->OdakliTransientId() : QString();
        // Has to precede both Goster calls, which take their lines from the swap loaded here.
        FService->Load(id);
        FGosterilenTakasId = id;
        FAlinan->Goster(FService->GetStokHareketleriGiris(), alinanOdak);
        FVerilen->Goster(FService->GetStokHareketleriCikis(), verilenOdak);
    }
    ToplamlariHesapla();
    // Filling the grids is no edit by the user, so the flag is reset last, after everything has
    // been written.
    InputControlManager()->SetModified(false);
}

void TFUzlasilmisTakas::ToplamlariHesapla()
{
    FToplamlar->Goster(*FAlinan, *FVerilen, false);
}

void TFUzlasilmisTakas::btnUzlasmayiSilClick()
{
    const int id = OdakliTakasId();
    // No reconciliation listed: nothing to undo.
    if (id <= 0)
        return;
    // The permission is checked before the question, so the user isn't asked about something that
    // is then refused.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, TTakasService::YetkiBolumu());
    if (!Tools::YNSor(QStringLiteral("Uzlaşma İptal Edilecektir! Onaylıyormusunuz?"), QStringLiteral("Onay")))
        throw EAbort();
    // Reached only after a yes; a no leaves by EAbort, and the list stays as it was. Getir then
    // reads the list anew and focuses its first row.
    FService->UzlasmayiSil(id);
    Getir();
}

void TFUzlasilmisTakas::btnItsOnayClick()
{
    // The approval runs the base's step before it reports; the cancel below goes straight to
    // ItsBildir.
    TFRepoStokHareket::btnItsOnayClick();
    ItsBildir(false);
}

void TFUzlasilmisTakas::btnItsIptalClick()
{
    ItsBildir(true);
}

void TFUzlasilmisTakas::ItsBildir(bool aIptal)
{
    TakasPencereleri::ItsBildir(*this, *FService, *FAlinan, *FVerilen, aIptal);
    // The totals are taken from the two sides, so they are worked out again after the report has
    // had both in hand.
    ToplamlariHesapla();
}
