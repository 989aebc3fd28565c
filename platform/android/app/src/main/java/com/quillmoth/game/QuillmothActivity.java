package com.quillmoth.game;

import android.os.Bundle;

import org.libsdl.app.SDLActivity;

/**
 * The game's only activity. SDL's activity owns the GL surface and turns touches, pause and
 * resume into events for the native loop; this class adds what is ours: the unpacked assets,
 * the libraries to load (the game's last, since its load is the native entry point), where the
 * game may write, and the ad bridge.
 */
public class QuillmothActivity extends SDLActivity {
    private String assetRoot = "";

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before the libraries load: the native side reads assets as soon as it launches.
        assetRoot = AssetInstaller.install(this);
        AdBridge.attach(this);
        super.onCreate(savedInstanceState);
    }

    @Override
    protected void onDestroy() {
        AdBridge.detach();
        super.onDestroy();
        // The native game launches once per process and keeps its state in globals, so a
        // finished game takes its process with it; the next start is a fresh launch. Everything
        // it keeps is already on disk: settings and the database are written as they change.
        if (isFinishing()) System.exit(0);
    }

    @Override
    protected String[] getLibraries() {
        return new String[] {"c++_shared", "SDL2", "SDL2_mixer", "SDL2_ttf", "quillmoth"};
    }

    @Override
    protected String[] getArguments() {
        return new String[] {"--assets", assetRoot, "--writable", getFilesDir().getAbsolutePath() + "/"};
    }
}
