package android.app;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.os.Bundle;

import java.io.File;

public class Activity extends Context {
    protected void onCreate(Bundle savedInstanceState) {}

    protected void onDestroy() {}

    public boolean isFinishing() {
        throw new UnsupportedOperationException("stand-in");
    }

    @Override
    public AssetManager getAssets() {
        throw new UnsupportedOperationException("stand-in");
    }

    @Override
    public File getFilesDir() {
        throw new UnsupportedOperationException("stand-in");
    }

    @Override
    public PackageManager getPackageManager() {
        throw new UnsupportedOperationException("stand-in");
    }

    @Override
    public String getPackageName() {
        throw new UnsupportedOperationException("stand-in");
    }
}
