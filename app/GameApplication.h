// The game's application object: screen fit, asset search order, first-run install of the
// database with the default settings, stored volumes, then the first scene.
#pragma once

#include "data/Schema.h"
#include "engine/base/Types.h"
#include "engine/director/Application.h"

class GameApplication : public qe::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design size for a window of w x h pixels: 665 x 380 stretched to the window's aspect.
    static qe::Size fitDesignSize(float w, float h);
    // Copies the database into the writable folder and writes the first-run settings when the
    // database is not there yet; a database that is there but cannot be used is kept aside and
    // replaced. What the player must be told is left in storage::launchNotice().
    static void installOnFirstRun();
    // Points LAST_SAVE_ID at the newest save the database recorded, when it names another slot.
    static void preferNewestSave();

    static constexpr const char* kDatabaseName = schema::kDatabaseName;
};
