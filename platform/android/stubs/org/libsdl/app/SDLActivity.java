package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

public class SDLActivity extends Activity {
    @Override
    protected void onCreate(Bundle savedInstanceState) {}

    @Override
    protected void onDestroy() {}

    protected String[] getLibraries() {
        return new String[0];
    }

    protected String[] getArguments() {
        return new String[0];
    }
}
