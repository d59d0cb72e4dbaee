/*
 * Runs the card collection dialog: the amounts are recomputed from the total, the commission rate
 * and the instalment count, and handed back through the form result. The caller sets the
 * properties before the first show; showEvent copies them into the editors once, Hesapla refreshes
 * the two read-only amounts on each edit, and btnOKClick publishes the values. A total, rate or
 * count changed by the user replaces the property value only in the editors, and the F fields keep
 * what the caller set.
 */
#include "invoice/forms/FKrediKartiTahsilat.h"

#include "common/ToolsNumbers.h"
#include "ui/FormResult.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

TFKrediKartiTahsilat::TFKrediKartiTahsilat(QWidget *aOwner) : TFRepoInput(aOwner)
{
    setObjectName(QStringLiteral("FKrediKartiTahsilat"));
    setWindowTitle(QStringLiteral("Kredi Kartıyla Tahsilat"));
    auto *form = new QFormLayout(this);
    auto para = [this](const char *aName) {
        auto *e = new TNorvik_cxCurrencyEdit(this);
        e->setObjectName(QString::fromLatin1(aName));
        return e;
    };
    cedTutar = para("cedTutar");
    cedKomisyonOrani = para("cedKomisyonOrani");
    cedIslemTutari = para("cedIslemTutari");
    cedIslemTutari->setReadOnly(true);
    cedIslemTutari->setFocusPolicy(Qt::NoFocus);
    deVadeTarihi = new TNorvik_cxDateEdit(this);
    deVadeTarihi->setObjectName(QStringLiteral("deVadeTarihi"));
    sedTaksitSayisi = new QSpinBox(this);
    sedTaksitSayisi->setObjectName(QStringLiteral("sedTaksitSayisi"));
    // The lower bound of 1 keeps the count usable as a divisor in Hesapla.
    sedTaksitSayisi->setRange(1, 100);
    cedTaksitTutari = para("cedTaksitTutari");
    cedTaksitTutari->setReadOnly(true);
    cedTaksitTutari->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Toplam Tutar"), cedTutar);
    form->addRow(QStringLiteral("Komisyon Oranı"), cedKomisyonOrani);
    form->addRow(QStringLiteral("İşlem Tutarı"), cedIslemTutari);
    form->addRow(QStringLiteral("Başlangıç Vade Tarihi"), deVadeTarihi);
    form->addRow(QStringLiteral("Taksit Sayısı"), sedTaksitSayisi);
    form->addRow(QStringLiteral("Taksit Tutarı"), cedTaksitTutari);
    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("Tamam"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    form->addRow(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    // Hesapla writes only to the two read-only editors, which have no handler connected here, so
    // these connections cannot loop.
    connect(cedTutar, &QLineEdit::textChanged, this, [this] { Hesapla(); });
    connect(cedKomisyonOrani, &QLineEdit::textChanged, this, [this] { Hesapla(); });
    connect(sedTaksitSayisi, &QSpinBox::valueChanged, this, [this] { Hesapla(); });
    // Cancel is preset so that a close without either button still reports a cancelled collection.
    FormResult()->SetResult(FormResultCode::Cancel);
}

void TFKrediKartiTahsilat::showEvent(QShowEvent *aEvent)
{
    TFRepoInput::showEvent(aEvent);
    // A second show must not overwrite what the user has typed, so the properties are read at the
    // first show only.
    if (FGosterildi)
        return;
    FGosterildi = true;
    cedTutar->SetValue(FTutar);
    cedKomisyonOrani->SetValue(FKomisyonOrani);
    sedTaksitSayisi->setValue(1);
    // The first instalment falls due when the money reaches the account: 10.03.2024 with 30 days
    // gives 09.04.2024. Without a valid transaction date the count starts today.
    const QDateTime taban = FIslemTarihi.isValid() ? FIslemTarihi : QDateTime::currentDateTime();
    deVadeTarihi->SetDate(taban.addDays(FHesabaGecmeGunSayisi).date());
    // Called directly because an editor whose text did not change sends no signal.
    Hesapla();
    sedTaksitSayisi->setFocus();
}

// The instalment is a share of the gross total, not of the amount after commission: 1200 in 3
// instalments gives 400 whatever the rate.
void TFKrediKartiTahsilat::Hesapla()
{
    const double tutar = cedTutar->Value().toDouble();
    cedIslemTutari->SetValue(Tools::DecreasePercent(tutar, cedKomisyonOrani->Value().toDouble()));
    cedTaksitTutari->SetValue(tutar / std::max(1, sedTaksitSayisi->value()));
}

void TFKrediKartiTahsilat::btnOKClick()
{
    Hesapla();
    const std::shared_ptr<TFormResult> &r = FormResult();
    r->SetResult(FormResultCode::Ok);
    r->SetValue(QStringLiteral("Tutar"), cedTutar->Value().toDouble());
    r->SetValue(QStringLiteral("BankaKomisyonOrani"), cedKomisyonOrani->Value().toDouble());
    r->SetValue(QStringLiteral("IslemTutari"), cedIslemTutari->Value().toDouble());
    // The date editor supplies only the day, so the time of day comes from the transaction date,
    // or is midnight when that is not valid.
    const QTime saat = FIslemTarihi.isValid() ? FIslemTarihi.time() : QTime(0, 0);
    r->SetValue(QStringLiteral("VadeTarihi"), QDateTime(deVadeTarihi->Date(), saat));
    r->SetValue(QStringLiteral("TaksitSayisi"), sedTaksitSayisi->value());
    r->SetValue(QStringLiteral("TaksitTutari"), cedTaksitTutari->Value().toDouble());
    SetModalResult(FormResultCode::Ok);
}

void TFKrediKartiTahsilat::btnCancelClick()
{
    FormResult()->SetResult(FormResultCode::Cancel);
    SetModalResult(FormResultCode::Cancel);
}
