// Long fills off the interface thread. The work runs on a thread of its own
// while the calling thread goes on painting its windows; user input waits
// until the work is done (it is delivered afterwards), so nothing the user
// does can start a second fill meanwhile. The work must not touch the data
// module or any window: the catalog cache has an attachment of its own.
#pragma once

#include <functional>

namespace catalog {

class TTopicTreeModel;

// Runs Work as described above and returns when it is done; an exception
// of Work is raised again here. Without a Qt application it runs in place.
void RunInBackground(const std::function<void()>& Work);

// Fill makes a new tree in the background; Target then takes its nodes in
// one model reset (and expands fully when Fill asked for it). Returns what
// Fill returned. Target is unchanged when Fill fails.
int FillInBackground(TTopicTreeModel& Target, const std::function<int(TTopicTreeModel&)>& Fill);

}  // namespace catalog
