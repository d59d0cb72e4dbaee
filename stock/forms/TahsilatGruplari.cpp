/*
 * Builds the card group and the currency group of a payment, and the modal window that borrows a
 * group while it is shown. The card group turns the pharmacy's parameters into a terminal list
 * with commission and instalments. The currency group loads rates through an object manager,
 * converts the amount its owner's callback delivers, and writes back the chosen list position and
 * a typed rate. Each group needs its list filled before its number or code means anything.
 */
#include "stock/forms/TahsilatGruplari.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/Doviz.h"
#include "data/DovizService.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "ui/Norvik_cxCurrencyEdit.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The user setting holds a position in the list, not a currency code, so the same number points at
// another currency once the list has other entries.
const QString kDovizAyari = QStringLiteral("TCMBDoviz.cbxDovizCinsi.ItemIndex");

// A command of the group: its refusal is shown, never lost in the event loop.
void Calistir(const std::function<void()> &aIs)
{
    // EAbort ends a command without a message and must be caught ahead of the general handler, or
    // a mere cancel could end in an error box. The text of other standard exceptions is read as
    // local 8-bit.
    try {
        aIs();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), e.Message());
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Hata"), QString::fromLocal8Bit(e.what()));
    }
}
} // namespace

// The fields are created without a parent; addRow gives them to the layout, which makes them
// children of the group. The group stays hidden until KucukPencere shows it.
TKrediKartiGrubu::TKrediKartiGrubu(QWidget *aParent)
    : QGroupBox(QStringLiteral("Kredi Kartı"), aParent)
{
    setObjectName(QStringLiteral("gbxKrediKarti"));
    hide();
    auto *form = new QFormLayout(this);
    cbxKrediKartiPos = new QComboBox;
    cbxKrediKartiPos->setObjectName(QStringLiteral("cbxKrediKartiPos"));
    form->addRow(QStringLiteral("Banka"), cbxKrediKartiPos);
    sedKrediKartiTaksit = new QSpinBox;
    sedKrediKartiTaksit->setObjectName(QStringLiteral("sedKrediKartiTaksit"));
    // Starts at 1, so a payment without instalments reads 1 and not 0. The box stays disabled
    // until PosSecildi finds a terminal that allows instalments.
    sedKrediKartiTaksit->setRange(1, 36);
    sedKrediKartiTaksit->setEnabled(false);
    form->addRow(QStringLiteral("Taksit Sayısı"), sedKrediKartiTaksit);
    cedKrediKartiKomisyon = new TNorvik_cxCurrencyEdit;
    cedKrediKartiKomisyon->setObjectName(QStringLiteral("cedKrediKartiKomisyon"));
    cedKrediKartiKomisyon->SetDecimalPlaces(2);
    cedKrediKartiKomisyon->setReadOnly(true);
    cedKrediKartiKomisyon->setEnabled(false);
    form->addRow(QStringLiteral("Komisyon"), cedKrediKartiKomisyon);
    connect(cbxKrediKartiPos, &QComboBox::currentIndexChanged, this, [this](int aIndex) { PosSecildi(aIndex); });
}

bool TKrediKartiGrubu::PosListesiniDoldur()
{
    cbxKrediKartiPos->clear();
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        const QString adlar[5] = {p->BankaPosAdi1, p->BankaPosAdi2, p->BankaPosAdi3, p->BankaPosAdi4, p->BankaPosAdi5};
        // Unnamed terminals are left out, but the item data keep the terminal's own number: with
        // names only in places 2 and 4 the list has two entries, carrying 2 and 4.
        for (int i = 0; i < 5; ++i)
            if (!adlar[i].trimmed().isEmpty())
                cbxKrediKartiPos->addItem(adlar[i], i + 1);
    }
    if (cbxKrediKartiPos->count() > 0)
        cbxKrediKartiPos->setCurrentIndex(0);
    // Called directly as well, because the signal stays away when the index does not change: a
    // list that was empty and stays empty keeps -1, and commission and instalments must still be
    // reset.
    PosSecildi(cbxKrediKartiPos->currentIndex());
    return cbxKrediKartiPos->count() > 0;
}

void TKrediKartiGrubu::PosSecildi(int aIndex)
{
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    double komisyon = 0;
    bool taksit = false;
    // Without parameters or a choice (index -1) the defaults stand: commission 0, instalments off.
    if (p && aIndex >= 0) {
        const QString adlar[5] = {p->BankaPosAdi1, p->BankaPosAdi2, p->BankaPosAdi3, p->BankaPosAdi4, p->BankaPosAdi5};
        const double oranlar[5] = {p->BankaKomisyonOrani1, p->BankaKomisyonOrani2, p->BankaKomisyonOrani3,
                                   p->BankaKomisyonOrani4, p->BankaKomisyonOrani5};
        const bool taksitler[5] = {p->BankaTaksit1, p->BankaTaksit2, p->BankaTaksit3, p->BankaTaksit4, p->BankaTaksit5};
        const QString secilen = cbxKrediKartiPos->itemText(aIndex);
        for (int i = 0; i < 5; ++i)
            if (adlar[i] == secilen) {
                komisyon = oranlar[i];
                taksit = taksitler[i];
                break;
            }
    }
    cedKrediKartiKomisyon->SetValue(komisyon);
    sedKrediKartiTaksit->setEnabled(taksit);
    // A disabled box must not keep the count of the terminal chosen before: 6 goes back to 1.
    if (!taksit)
        sedKrediKartiTaksit->setValue(1);
}

int TKrediKartiGrubu::PosNo() const
{
    return cbxKrediKartiPos->currentIndex() >= 0 ? cbxKrediKartiPos->currentData().toInt() : 0;
}

// aTutar is kept and called anew for each conversion, so the amount follows the owner's current
// state; whatever it captures has to live as long as the group.
TDovizGrubu::TDovizGrubu(QWidget *aParent, std::function<double()> aTutar)
    : QGroupBox(QStringLiteral("Döviz"), aParent)
    , FTutar(std::move(aTutar))
{
    setObjectName(QStringLiteral("gbxDoviz"));
    hide();
    auto *form = new QFormLayout(this);
    lblInfo = new QLabel;
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    form->addRow(lblInfo);
    cbxDovizCinsi = new QComboBox;
    cbxDovizCinsi->setObjectName(QStringLiteral("cbxDovizCinsi"));
    form->addRow(QStringLiteral("Döviz Cinsi"), cbxDovizCinsi);
    auto *kurSatiri = new QHBoxLayout;
    bedKurDeger = new QLineEdit;
    bedKurDeger->setObjectName(QStringLiteral("bedKurDeger"));
    kurSatiri->addWidget(bedKurDeger);
    btnKurDegeriSakla = new QPushButton(QStringLiteral("..."));
    btnKurDegeriSakla->setObjectName(QStringLiteral("btnKurDegeriSakla"));
    btnKurDegeriSakla->setToolTip(QStringLiteral("Kur Değerini Sakla"));
    btnKurDegeriSakla->setShortcut(Qt::Key_F4);
    kurSatiri->addWidget(btnKurDegeriSakla);
    form->addRow(QStringLiteral("Kur Değeri"), kurSatiri);
    auto *tutarSatiri = new QHBoxLayout;
    cedDovizTutar = new TNorvik_cxCurrencyEdit;
    cedDovizTutar->setObjectName(QStringLiteral("cedDovizTutar"));
    cedDovizTutar->SetDecimalPlaces(2);
    cedDovizTutar->SetRange(0, 999999999);
    tutarSatiri->addWidget(cedDovizTutar);
    lblDovizKodu = new QLabel;
    lblDovizKodu->setObjectName(QStringLiteral("lblDovizKodu"));
    tutarSatiri->addWidget(lblDovizKodu);
    form->addRow(QStringLiteral("Tutar"), tutarSatiri);
    // activated comes from the user's choice and not from setCurrentIndex, so filling the list
    // does not overwrite the stored setting.
    connect(cbxDovizCinsi, &QComboBox::activated, this,
            [this](int aIndex) { Calistir([this, aIndex] { DovizSecildi(aIndex); }); });
    // With -1 a typed rate only recalculates the amount; setting and box are left alone.
    // textEdited is not raised by setText, so rates written by the group do not come back here.
    connect(bedKurDeger, &QLineEdit::textEdited, this, [this] { DovizSecildi(-1); });
    connect(btnKurDegeriSakla, &QPushButton::clicked, this,
            [this] { Calistir([this] { KurDegeriSakla(); }); });
}

void TDovizGrubu::DovizListesiniDoldur(kalmora::orm::ObjectManager &aManager)
{
    // Kept for KurDegeriSakla, so the manager must live until the next fill or the group's end.
    FManager = &aManager;
    TDovizService dovizler(aManager);
    cbxDovizCinsi->clear();
    QDateTime son;
    const QDateTime simdi = QDateTime::currentDateTime();
    for (const Tools::TKurBilgisiDto &k : dovizler.GetDistinctKurBilgisiDto()) {
        const TDoviz *d = dovizler.GetAktifDoviz(k.CurrencyCode, simdi);
        if (!d)
            continue;
        // Code at 0, rate at 1: Kodu, DovizSecildi and KurDegeriSakla depend on this order.
        cbxDovizCinsi->addItem(d->Adi(), QVariantList{d->Kodu(), d->Deger()});
        son = d->Tarih();
    }
    lblInfo->setText(son.isValid() ? son.date().toString(QStringLiteral("dd.MM.yyyy"))
                                         + QStringLiteral(" 15:30 tarihinde belirlenen\r\nMerkez Bankası kurları")
                                   : QString());
    TKullanici *k = TAppManager::GetInstance().AktifKullanici();
    const int sira = k ? k->GetAyarAsInteger(kDovizAyari, 0) : 0;
    if (cbxDovizCinsi->count() > 0) {
        // The stored position may come from a longer list: 7 with five currencies gives 4, a
        // negative one gives 0. clamp needs a list that is not empty, hence the test of the count.
        cbxDovizCinsi->setCurrentIndex(std::clamp(sira, 0, cbxDovizCinsi->count() - 1));
        bedKurDeger->setText(QLocale().toString(cbxDovizCinsi->currentData().toList().value(1).toDouble(), 'f', 4));
    }
    DovizSecildi(-1);
}

double TDovizGrubu::Kur() const
{
    // Read with the default locale, the same one that writes the box. Empty, unreadable, zero and
    // negative text all end as 0, which the callers take as no rate.
    bool tamam = false;
    const QString metin = bedKurDeger->text().trimmed();
    const double kur = QLocale().toDouble(metin, &tamam);
    return !metin.isEmpty() && tamam && kur > 0 ? kur : 0.0;
}

QString TDovizGrubu::Kodu() const { return cbxDovizCinsi->currentData().toList().value(0).toString(); }

void TDovizGrubu::DovizSecildi(int aIndex)
{
    if (cbxDovizCinsi->count() == 0) {
        lblDovizKodu->clear();
        FGosterilenTutar = 0;
        cedDovizTutar->SetValue(0.0);
        return;
    }
    if (aIndex >= 0) {
        // The choice is kept as the user's setting at once.
        if (TKullanici *k = TAppManager::GetInstance().AktifKullanici()) {
            k->SetAyarAsInteger(kDovizAyari, aIndex);
            TAppManager::GetInstance().KullaniciAyarlariniSakla(k);
        }
        bedKurDeger->setText(QLocale().toString(cbxDovizCinsi->itemData(aIndex).toList().value(1).toDouble(), 'f', 4));
    }
    lblDovizKodu->setText(Kodu());
    const double kur = Kur();
    // 1000 lira at a rate of 32.5 are shown as 30.77. The rounded value is remembered, so that a
    // comparison with the two-decimal box is not upset by further digits.
    FGosterilenTutar = kur > 0 && FTutar ? Tools::RoundDecimal(FTutar() / kur, 2) : 0.0;
    cedDovizTutar->SetValue(FGosterilenTutar);
}

void TDovizGrubu::KurDegeriSakla()
{
    if (cbxDovizCinsi->count() == 0 || !FManager)
        return;
    const QString kod = Kodu();
    const double kur = Kur();
    if (kur <= 0)
        throw Exception(QStringLiteral("Kur değeri sıfırdan büyük bir sayı olmalıdır."));
    if (!Tools::ConfirmationDialog(QStringLiteral("Onay"),
                                   QLatin1Char('[') + kod
                                       + QStringLiteral("] Kur Değeri Güncellenecektir. \r\nDevam etmek istiyor musunuz?"),
                                   mbYes))
        return;
    TDovizService dovizler(*FManager);
    dovizler.AddUpdateKurDegeri(kod, cbxDovizCinsi->currentText(), QDateTime(QDate::currentDate(), QTime(0, 0)), kur);
    // The entry takes the new rate too; otherwise choosing this currency again would bring the old
    // one back into the box.
    cbxDovizCinsi->setItemData(cbxDovizCinsi->currentIndex(), QVariantList{kod, kur});
}

void KucukPencere(QWidget *aSahip, QGroupBox *aGrup, const QString &aBaslik)
{
    QDialog pencere(aSahip);
    pencere.setWindowTitle(aBaslik);
    auto *dikey = new QVBoxLayout(&pencere);
    // The group is only lent to the dialog, which lives on the stack and deletes its children when
    // it ends.
    aGrup->setParent(&pencere);
    dikey->addWidget(aGrup);
    aGrup->show();
    auto *kapat = new QPushButton(QStringLiteral("&Kapat"));
    kapat->setObjectName(QStringLiteral("btnKapat"));
    QObject::connect(kapat, &QPushButton::clicked, &pencere, &QDialog::accept);
    dikey->addWidget(kapat, 0, Qt::AlignRight);
    pencere.exec();
    // The group stays the owner's for the next time.
    aGrup->hide();
    // Has to run before pencere is destroyed, or the group would be deleted with it. The result of
    // exec is not read: closing the window and pressing the button are the same.
    aGrup->setParent(aSahip);
}
