#pragma once

#include "data/ServiceBase.h"
#include "data/SharingAppsService.h"
#include "data/SharingItemsRepository.h"

#include <memory>

class TSharingItemsService : public TServiceBase<TSharingItems, TSharingItemsRepository> {
public:
    explicit TSharingItemsService(kalmora::orm::ObjectManager &aManager);
    TSharingItemsService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects);

    // Queues one message for the sharing program. Nothing is queued when no
    // application of that code is registered. A file that cannot be read
    // raises an Exception and queues nothing.
    void AddSharingItem(TPaylasimSharingAppCode aSharingAppCode, TPaylasimMessageType aMessageType,
                        const QString &aPhoneNumber, const QString &aEmail, const QString &aMessageText,
                        const QString &aMessageFileName);

    TSharingAppsService &SharingAppsService() const { return *FSharingAppsService; }

private:
    std::unique_ptr<TSharingAppsService> FSharingAppsService;
};

// The generic part, compiled once in data/SharingItemsService.cpp.
extern template class IServiceBase<TSharingItems>;
extern template class TServiceBase<TSharingItems, TSharingItemsRepository>;
