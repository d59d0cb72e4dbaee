#include "data/SharingItemsRepository.h"
#include "data/SharingItemsService.h"

#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"

#include <QFile>
#include <QFileInfo>

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TSharingItems>;
template class TRepositoryBase<TSharingItems>;
template class IServiceBase<TSharingItems>;
template class TServiceBase<TSharingItems, TSharingItemsRepository>;

TSharingItemsService::TSharingItemsService(kalmora::orm::ObjectManager &aManager)
    : TServiceBase(aManager), FSharingAppsService(std::make_unique<TSharingAppsService>(aManager))
{
}

TSharingItemsService::TSharingItemsService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects)
    : TServiceBase(aManager, aOwnsObjects),
      FSharingAppsService(std::make_unique<TSharingAppsService>(aManager, aOwnsObjects))
{
}

void TSharingItemsService::AddSharingItem(TPaylasimSharingAppCode aSharingAppCode, TPaylasimMessageType aMessageType,
                                          const QString &aPhoneNumber, const QString &aEmail,
                                          const QString &aMessageText, const QString &aMessageFileName)
{
    TSharingApps *app = FSharingAppsService->GetByAppCode(aSharingAppCode);
    if (!app)
        return; // the screens offer sharing only when the application is registered

    // Read the file first: a file that cannot be read leaves nothing half made.
    QByteArray content;
    if (!aMessageFileName.trimmed().isEmpty()) {
        QFile file(aMessageFileName);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Paylaşılacak dosya okunamadı: %1 (%2)")
                                .arg(aMessageFileName, file.errorString()));
        content = file.readAll();
    }

    New();
    TSharingItems *item = Entity();
    item->SetSharingApp(app);
    item->SetMessageState(msBekliyor);
    item->SetMessageType(aMessageType);
    item->SetPhoneNumber(aPhoneNumber);
    item->SetEmail(aEmail);
    if (!aMessageText.trimmed().isEmpty())
        item->SetMessageText(TextCodec::toWindows1254(aMessageText));
    if (!aMessageFileName.trimmed().isEmpty()) {
        item->SetMessageFileName(QFileInfo(aMessageFileName).fileName());
        item->SetMessageFile(content);
    }
    Save(item);
}
