#include "edoc/forms/FEBelgeSeriNoUret.h"

#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "edoc/EBelgeTools.h"
#include "edoc/ResmiFaturaService.h"
#include "invoice/FaturaService.h"
#include "ui/DevExpressHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFEBelgeSeriNoUret::TFEBelgeSeriNoUret(QWidget *aOwner)
    : TFRepoInput(aOwner), FResmiFaturaService(std::make_unique<TResmiFaturaService>()),
      FFaturaService(std::make_unique<TFaturaService>())
{
    setObjectName(QStringLiteral("FEBelgeSeriNoUret"));
    setWindowTitle(QStringLiteral("e-Belge Seri Numarası Üretme "));
    // No close button: the dialog ends with a checked series.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(324, 201);
    auto *layout = new QVBoxLayout(this);
    for (const QString &metin : {QStringLiteral("Geçmiş tarihli fatura üzerinde işlem yapacaksınız."),
                                 QStringLiteral("Sistem bu kadar eski tarihe seri numarası üretememektedir. "),
                                 QStringLiteral("İşleme devam edebilmek için 3 haneli seri numarası giriniz.")}) {
        auto *l = new QLabel(metin, this);
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    auto *ornek = new QLabel(QStringLiteral("Örn. <b>SNO</b><s>2021000000001</s>"), this);
    ornek->setObjectName(QStringLiteral("lblOrnek"));
    layout->addWidget(ornek);
    FedtSeriNo = new QLineEdit(this);
    FedtSeriNo->setObjectName(QStringLiteral("edtSeriNo"));
    FedtSeriNo->setMaxLength(3);
    FedtSeriNo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-zA-Z]{0,3}")), FedtSeriNo));
    connect(FedtSeriNo, &QLineEdit::textEdited, this, [this](const QString &aMetin) {
        const int imlec = FedtSeriNo->cursorPosition();
        FedtSeriNo->setText(aMetin.toUpper());
        FedtSeriNo->setCursorPosition(imlec);
    });
    layout->addWidget(FedtSeriNo);
    auto *alt = new QHBoxLayout;
    alt->addStretch();
    FbtnOk = new QPushButton(QStringLiteral("Tamam"), this);
    FbtnOk->setObjectName(QStringLiteral("btnOk"));
    FbtnOk->setDefault(true);
    connect(FbtnOk, &QPushButton::clicked, this, [this] {
        try {
            btnOkClick();
        } catch (...) {
            kalmora::ui::ShowHandlerException();
        }
    });
    alt->addWidget(FbtnOk);
    layout->addLayout(alt);
}

TFEBelgeSeriNoUret::~TFEBelgeSeriNoUret() = default;

void TFEBelgeSeriNoUret::SetProgramParametreleri(std::shared_ptr<const TProgramParametreleri> aParametreler)
{
    FProgramParametreleri = std::move(aParametreler);
    FResmiFaturaService->SetProgramParametreleri(FProgramParametreleri);
}

void TFEBelgeSeriNoUret::btnOkClick()
{
    const QString seri = FedtSeriNo->text().trimmed().toUpper();
    const QString mesaj = EBelgeTools::SeriNoKontrol(seri, FFaturaTarih, FResmiFaturaService->ProgramParametreleri(),
                                                     *FResmiFaturaService, *FFaturaService);
    if (!mesaj.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), mesaj);
        return;
    }
    FormResult()->SetResult(FormResultCode::Ok);
    FormResult()->SetValue(QStringLiteral("SeriNo"), seri);
    SetModalResult(FormResultCode::Ok);
}

std::optional<QString> TFEBelgeSeriNoUret::SeriNoSor(const QDateTime &aFaturaTarih)
{
    const std::shared_ptr<TFormResult> sonuc = TFRepoInput::Execute<TFEBelgeSeriNoUret>(
        nullptr, true, {QStringLiteral("FaturaTarih"), aFaturaTarih});
    if (!sonuc || sonuc->Result() != FormResultCode::Ok)
        return std::nullopt;
    return sonuc->GetValue(QStringLiteral("SeriNo")).toString();
}
