/*
 * Fills the card-selection window with doctors: the branch combo box, the search text and the
 * status type together form the query behind the grid. The base class reaches rows, columns, card
 * details and deletion through these overrides, and the data comes from doktorService. Choosing a
 * branch clears the search and reloads the list, but only once the window has been shown. Cards
 * pass through the base class as TCariBase and are cast back to TDoktor here.
 */
#include "select/FDoktorSec.h"

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "prescription/DoktorService.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using kalmora::ui::TGridColumn;

TFDoktorSec::TFDoktorSec(QWidget *aOwner)
    : TFKartSecim(aOwner, QStringLiteral("Doktor Seçimi")), doktorService(std::make_unique<TDoktorService>())
{
    ApplyBolumYetkisi(BolumKodu());
    QHBoxLayout *top = SearchLayout();
    top->insertWidget(2, new QLabel(QStringLiteral("Branşı"), cxTabSheet1()));
    FlcbBrans = new QComboBox(cxTabSheet1());
    FlcbBrans->setObjectName(QStringLiteral("lcbBrans"));
    top->insertWidget(3, FlcbBrans);
    connect(FlcbBrans, &QComboBox::currentIndexChanged, this, [this] {
        if (!FShown)
            return;
        AramayiTemizle();
        LoadBrowseList(false);
        edtSearchText()->setFocus();
    });
}

TFDoktorSec::~TFDoktorSec()
{
    // The rows come from a query on the service's object manager, so the model is closed before
    // doktorService is destroyed with the members.
    BrowseGridModel()->Close();
}

void TFDoktorSec::showEvent(QShowEvent *aEvent)
{
    if (!FShown) {
        // Adding the first item to an empty box moves its index from -1 to 0 and would signal a
        // change. The box is filled before the base showEvent, so the branch choice is readable
        // when the base runs.
        const QSignalBlocker block(FlcbBrans);
        FlcbBrans->addItem(QString(), -1);
        for (TDoktorBrans *b : doktorService->GetBransAll())
            FlcbBrans->addItem(b->Aciklama(), b->Id());
    }
    TFKartSecim::showEvent(aEvent);
}

QString TFDoktorSec::FiltreDurumu() const
{
    // The branch id as text: "7" for branch 7, "-1" for the blank entry, empty while the box has
    // no items.
    return FlcbBrans->currentData().toString();
}

std::unique_ptr<kalmora::ui::IGridRowSource> TFDoktorSec::BrowseKaynagi(const QString &aSearchText,
                                                                        const QString &aDurumTipi)
{
    // Before the box is filled currentData is invalid, and that counts as -1. Only ids above 0 are
    // looked up: -1 gives a null branch, 7 the branch with id 7.
    const int bransId = FlcbBrans->currentData().isValid() ? FlcbBrans->currentData().toInt() : -1;
    const TDoktorBrans *brans = bransId > 0 ? doktorService->GetBransById(bransId) : nullptr;
    return SorguKaynagi(doktorService->ObjectManager(),
                        doktorService->GetBrowseListSorgusu(brans, aSearchText, aDurumTipi, escSoyadi, estContains,
                                                            false));
}

QList<TGridColumn> TFDoktorSec::Sutunlar() const
{
    return QList<TGridColumn>{Sutun(QStringLiteral("Adi"), QStringLiteral("Adı")),
                              Sutun(QStringLiteral("Soyadi"), QStringLiteral("Soyadı")),
                              Sutun(QStringLiteral("Brans"), QStringLiteral("Branşı"))}
        + BakiyeSutunlari(QString());
}

TCariBase *TFDoktorSec::KartGetir(int aId)
{
    return doktorService->GetByIdRefreshed(aId);
}

QStringList TFDoktorSec::BilgiBasliklari() const
{
    return {QStringLiteral("Diploma No"),  QStringLiteral("Sicil No"),    QStringLiteral("Cep Telefonu"),
            QStringLiteral("İş Telefonu"), QStringLiteral("Ev Telefonu"), QStringLiteral("Fax Numarası")};
}

QStringList TFDoktorSec::BilgiDegerleri(TCariBase *aKart) const
{
    // The cast is unchecked: aKart must be a doctor card, such as one from KartGetir.
    const auto *d = static_cast<TDoktor *>(aKart);
    // Same order as BilgiBasliklari: Telefon1 stands under "İş Telefonu", Telefon2 under "Ev
    // Telefonu". Change both lists together.
    return {d->DiplomaNo(), d->SicilNo(), d->Gsm(), d->Telefon1(), d->Telefon2(), d->Fax()};
}

QString TFDoktorSec::KartAdi(TCariBase *aKart) const
{
    const auto *d = static_cast<TDoktor *>(aKart);
    return d->Adi() + QLatin1Char(' ') + d->Soyadi();
}

QByteArray TFDoktorSec::KartNotlari(TCariBase *aKart) const
{
    return static_cast<TDoktor *>(aKart)->Notlar();
}

QByteArray TFDoktorSec::KartFotografi(TCariBase *aKart) const
{
    return static_cast<TDoktor *>(aKart)->Fotograf();
}

int TFDoktorSec::NullImageKind() const
{
    return ikDoktor;
}

QString TFDoktorSec::SilmeMetni(TCariBase *aKart) const
{
    return QStringLiteral("[") + KartAdi(aKart) + QStringLiteral("] Adlı doktor Silinecektir! Onaylıyormusunuz?");
}

void TFDoktorSec::KartSil(TCariBase *aKart)
{
    doktorService->Delete(static_cast<TDoktor *>(aKart));
}

QString TFDoktorSec::TumuAktifMetni() const
{
    return QStringLiteral("Tüm Doktor kartlarınız Aktif yapılacaktır.\r\n\r\nDevam etmek istiyor musunuz?");
}

void TFDoktorSec::TumunuAktifYap()
{
    doktorService->SetAllActive();
}

void TFDoktorSec::popOzelPopup()
{
    const int id = FocusedId();
    TBStringList &context = GlobalContextList();
    // An id below 1 means that no doctor row is focused: no name is written, ActiveDoktorID
    // becomes "-1" and btnAllActive is disabled. Id 12 gives "12".
    if (id >= 1)
        context.SetValue(QStringLiteral("DoktorIsmi"), OdakDegeri(QStringLiteral("Adi")).toString() + QLatin1Char(' ')
                                                           + OdakDegeri(QStringLiteral("Soyadi")).toString());
    context.SetValue(QStringLiteral("ActiveDoktorID"), QString::number(id >= 1 ? id : -1));
    btnAllActive()->setEnabled(id > 0);
}

kalmora::orm::ObjectManager &TFDoktorSec::EkstreManager() const
{
    return doktorService->ObjectManager();
}
