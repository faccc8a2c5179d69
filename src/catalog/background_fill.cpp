#include "catalog/background_fill.h"

#include "catalog/topic_tree_model.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <exception>
#include <thread>

namespace catalog {

void RunInBackground(const std::function<void()>& Work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        Work();
        return;
    }
    std::exception_ptr error;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            Work();
        } catch (...) {
            error = std::current_exception();
        }
        // Queued, so that a quit before the loop runs is not lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (error)
        std::rethrow_exception(error);
}

int FillInBackground(TTopicTreeModel& Target, const std::function<int(TTopicTreeModel&)>& Fill) {
    // Nobody looks at this model while the worker fills it.
    TTopicTreeModel built;
    int count = 0;
    RunInBackground([&] { count = Fill(built); });
    Target.takeNodes(built);
    return count;
}

}  // namespace catalog
