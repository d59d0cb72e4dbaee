/*
 * Builds a form of filters and monthly minimum and maximum boxes, and writes the twelve pairs to
 * the products that the filters match. The boxes are kept in two arrays by month, with January at
 * index 0. An event filter remembers the box used last, and the copy button spreads its value over
 * the boxes of the same kind. btnTamamClick goes through the user's rights, the month pairs, the
 * number of products and a confirmation before it updates.
 */
#include "stock/forms/FStokMinMaxDegerAta.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/YetkiManager.h"
#include "stock/forms/StokPencereleri.h"
#include "ui/DevExpressHelpers.h"
#include "ui/providers/EntityProviders.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/providers/StokUrunGrubuProvider.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The ampersand marks the accelerator letter. Its place varies so that the twelve letters differ
// from each other and from the D of the copy button, which a changed caption has to respect.
const char *const kAyBasliklari[12] = {"&Ocak", "Ş&ubat", "Ma&rt", "&Nisan", "Ma&yıs", "&Haziran",
                                       "&Temmuz", "&Ağustos", "&Eylül", "E&kim", "Ka&sım", "Ara&lık"};

// Pads to two digits, so month 3 gives "03" and a box named sedMinimum_03.
QString AyNo(int aAy)
{
    return QString::number(aAy).rightJustified(2, QLatin1Char('0'));
}

} // namespace

// aAy must lie in 1 to 12, as the array is read at aAy - 1. For 2, "Ş&ubat" becomes "Şubat".
QString TFStokMinMaxDegerAta::AyAdi(int aAy)
{
    return QString::fromUtf8(kAyBasliklari[aAy - 1]).remove(QLatin1Char('&'));
}

TFStokMinMaxDegerAta::TFStokMinMaxDegerAta(QWidget *aOwner)
    : TFRepoForm(aOwner), FStokService(std::make_unique<TStokService>())
{
    setObjectName(QStringLiteral("FStokMinMaxDegerAta"));
    setWindowTitle(QStringLiteral("Minimum Maksimum Değer Atama"));

    auto *filtre = new QGridLayout;
    FUrunGrubu = new TNorvik_cxEntityComboBox(this);
    FUrunGrubu->setObjectName(QStringLiteral("lcbUrunGrubu"));
    FFirma = new TNorvik_cxEntityComboBox(this);
    FFirma->setObjectName(QStringLiteral("lcbFirma"));
    FTarihVar = new TNorvik_cxCheckBox(this);
    FTarihVar->setObjectName(QStringLiteral("chkTarih"));
    FTarihVar->setText(QStringLiteral("Hareket Tarihi"));
    FTarih = new TNorvik_cxDateEdit(this);
    FTarih->setObjectName(QStringLiteral("dedTarih"));
    filtre->addWidget(new QLabel(QStringLiteral("Ürün grubu"), this), 0, 0);
    filtre->addWidget(FUrunGrubu, 0, 1);
    filtre->addWidget(new QLabel(QStringLiteral("Firması"), this), 1, 0);
    filtre->addWidget(FFirma, 1, 1);
    filtre->addWidget(FTarihVar, 2, 0);
    filtre->addWidget(FTarih, 2, 1);

    FDegerler = new QWidget(this);
    FDegerler->setObjectName(QStringLiteral("pnlDegerler"));
    auto *degerler = new QGridLayout(FDegerler);
    // Two half-years one under the other: twelve months side by side do
    // not fit a 1024 px screen.
    for (const int yari : {0, 3}) {
        degerler->addWidget(new QLabel(QStringLiteral("Minimum Adet"), FDegerler), yari + 1, 0);
        degerler->addWidget(new QLabel(QStringLiteral("Maksimum Adet"), FDegerler), yari + 2, 0);
    }
    for (int ay = 1; ay <= 12; ++ay) {
        // Month 8 falls in the second half-year: yari is 3 and sutun is 2, so its label stands in
        // row 3, its minimum in row 4 and its maximum in row 5.
        const int yari = ay <= 6 ? 0 : 3;
        const int sutun = ay <= 6 ? ay : ay - 6;
        auto *baslik = new QLabel(QString::fromUtf8(kAyBasliklari[ay - 1]), FDegerler);
        degerler->addWidget(baslik, yari, sutun);
        for (const bool minimum : {true, false}) {
            auto *sed = new TNorvik_cxSpinEdit(FDegerler);
            // The copy button tells the two kinds apart by the "Min" in this name, so the prefix
            // must stay.
            sed->setObjectName((minimum ? QStringLiteral("sedMinimum_") : QStringLiteral("sedMaximum_")) + AyNo(ay));
            sed->setRange(0, 9999999);
            // The line edit inside the spin box receives the clicks on the text itself, so both
            // objects are watched.
            sed->installEventFilter(this);
            if (auto *edit = sed->findChild<QLineEdit *>())
                edit->installEventFilter(this);
            (minimum ? FMinimum : FMaximum)[ay - 1] = sed;
            degerler->addWidget(sed, yari + (minimum ? 1 : 2), sutun);
        }
        // The month's accelerator moves the focus to its minimum box.
        baslik->setBuddy(FMinimum[ay - 1]);
    }

    FAktifDegeriTumuneAta = new QPushButton(QStringLiteral("Aktif &Değeri Tümüne Ata"), this);
    FAktifDegeriTumuneAta->setObjectName(QStringLiteral("btnAktifDegeriTumuneAta"));
    FAktifDegeriTumuneAta->setToolTip(
        QStringLiteral("Aktif minimum / maksimum değerin diğerlerine atamak istiyorsanız tıklayınız."));
    // Clicking it (or Alt+D) leaves the focus on the value it copies.
    FAktifDegeriTumuneAta->setFocusPolicy(Qt::NoFocus);
    connect(FAktifDegeriTumuneAta, &QPushButton::clicked, this, [this] {
        try {
            btnAktifDegeriTumuneAtaClick();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtre);
    layout->addWidget(FDegerler);
    auto *alt = TamamVazgecSatiri([this] { btnTamamClick(); }, FTamam, FVazgec);
    alt->insertWidget(0, FAktifDegeriTumuneAta);
    layout->addLayout(alt);

    FTarih->SetDate(QDate::currentDate());
    // Starts disabled to agree with the unchecked box, since toggled is sent only when the state
    // changes.
    FTarih->setEnabled(false);
    connect(FTarihVar, &QCheckBox::toggled, FTarih, &QWidget::setEnabled);
    FUrunGrubu->SetProvider(std::make_shared<TStokUrunGrubuProvider>(FStokService->UrunGrubuService()), false, false);
    FUrunGrubu->setCurrentIndex(-1);
    FFirma->SetProvider(std::make_shared<TStokFirmaProvider>(FStokService->FirmaService(), QStringLiteral("Aciklama")),
                        false, false);
    FFirma->setCurrentIndex(-1);
}

TFStokMinMaxDegerAta::~TFStokMinMaxDegerAta() = default;

void TFStokMinMaxDegerAta::Execute(QWidget *aOwner)
{
    TFRepoForm::Execute(CreateAndSetupForm<TFStokMinMaxDegerAta>(aOwner), fskModal);
}

bool TFStokMinMaxDegerAta::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // The value a click or the keyboard went to last is the one to copy.
    if (aEvent->type() == QEvent::MouseButtonPress || aEvent->type() == QEvent::FocusIn) {
        // The watched object may be the inner line edit, so its parents are climbed until a spin
        // box is met. Without one, o ends as null and the remembered box stays.
        QObject *o = aWatched;
        while (o && !qobject_cast<TNorvik_cxSpinEdit *>(o))
            o = o->parent();
        if (auto *sed = qobject_cast<TNorvik_cxSpinEdit *>(o))
            FOldActiveControl = sed;
    }
    // The event is only observed here and goes on, so the box still handles the click or focus.
    return TFRepoForm::eventFilter(aWatched, aEvent);
}

void TFStokMinMaxDegerAta::btnAktifDegeriTumuneAtaClick()
{
    // The button takes no focus, so the focus is still where the user left it. If that is a filter
    // box above, nothing is copied, even though a value box is remembered.
    QWidget *odak = focusWidget();
    if (!FOldActiveControl || !odak || !FDegerler->isAncestorOf(odak))
        return;
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QStringLiteral("Aktif minimum / maksimum değeri, diğerlerine atamak istiyor musunuz?"),
                                   mbNo))
        return;
    // Takes over text that was typed but not yet committed, otherwise value() could still give the
    // old number.
    FOldActiveControl->interpretText();
    // Drops a fraction, so 12.7 would be copied as 12. The active box is in the array too and gets
    // the same number.
    const double deger = std::trunc(FOldActiveControl->value());
    const bool minimum = FOldActiveControl->objectName().contains(QLatin1String("Min"));
    for (TNorvik_cxSpinEdit *sed : minimum ? FMinimum : FMaximum)
        sed->setValue(deger);
}

// Nothing is written before the last line. A wrong month pair leaves by an exception, while no
// matching product or a refused question returns quietly.
void TFStokMinMaxDegerAta::btnTamamClick()
{
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatDuzelt, TStokPencereleri::UrunTanimlari());
    std::array<double, 12> minimum{};
    std::array<double, 12> maximum{};
    // The months are read in order, so the first wrong one stops the run and gets the focus. A
    // minimum of 10 with a maximum of 5 is refused, while equal values, such as 0 and 0, pass.
    for (int ay = 1; ay <= 12; ++ay) {
        sedMinimum(ay)->interpretText();
        sedMaximum(ay)->interpretText();
        minimum[ay - 1] = sedMinimum(ay)->value();
        maximum[ay - 1] = sedMaximum(ay)->value();
        // The order rules top a product up from its minimum to its maximum.
        if (minimum[ay - 1] > maximum[ay - 1]) {
            sedMinimum(ay)->setFocus();
            throw Exception(AyAdi(ay) + QStringLiteral(" ayının minimum değeri maksimum değerinden büyük olamaz!"));
        }
    }
    // A filter that is not set goes to the service as a null group, a null firm or an invalid
    // date. A checked date is passed as the start of that day.
    TStokUrunGrubu *grup = nullptr;
    if (const int id = FUrunGrubu->GetSelectedItemId(); id > 0)
        grup = FStokService->GetUrunGrubuById(id);
    TStokFirma *firma = nullptr;
    if (const int id = FFirma->GetSelectedItemId(); id > 0)
        firma = FStokService->GetFirmaById(id);
    const QDateTime tarih = FTarihVar->isChecked() ? FTarih->Date().startOfDay() : QDateTime();
    // Counted with the same three filters that the update gets, so the question names the number
    // for the same selection.
    const int sayi = FStokService->MinMaxUrunSayisi(grup, firma, tarih);
    if (sayi == 0) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("Seçilen koşullara uyan ürün bulunamadı!"));
        return;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QString::number(sayi) +
                                       QStringLiteral(" adet ürünün minimum ve maksimum değerleri değiştirilecektir. "
                                                      "Onaylıyor musunuz?"),
                                   mbNo))
        return;
    FStokService->UpdateMinMaxDeger(grup, firma, tarih, minimum, maximum);
}
