package com.quillmoth.game;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

/**
 * Unpacks the assets packaged in the app into a plain folder, because the engine reads maps,
 * atlases, sounds and the database as ordinary files.
 *
 * Only the first launch after an install or an update pays for the copy. The stamp naming the
 * package's update time is written last, so a copy cut short (the app killed, the disk full) is
 * simply made again on the next launch instead of leaving a half folder that looks complete.
 */
final class AssetInstaller {
    private static final String TAG = "AssetInstaller";
    private static final String FOLDER = "assets";
    private static final String STAMP = ".installed";

    private AssetInstaller() {}

    /** The folder holding the unpacked assets, ending with a separator. */
    static String install(Context context) {
        File root = new File(context.getFilesDir(), FOLDER);
        String wanted = packageStamp(context);
        File stamp = new File(root, STAMP);
        if (wanted.equals(readStamp(stamp))) return root.getAbsolutePath() + "/";

        deleteTree(root);
        try {
            copyTree(context.getAssets(), "", root);
            writeStamp(stamp, wanted);
            Log.i(TAG, "assets unpacked into " + root);
        } catch (IOException e) {
            Log.e(TAG, "cannot unpack the assets into " + root + ": " + e);
        }
        return root.getAbsolutePath() + "/";
    }

    private static String packageStamp(Context context) {
        try {
            return Long.toString(context.getPackageManager()
                    .getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            // Without a stamp every launch copies again: slower, never stale.
            return "unknown-" + System.nanoTime();
        }
    }

    // The packaged assets list folders by their entries; a file lists as empty.
    private static void copyTree(AssetManager assets, String path, File target) throws IOException {
        String[] entries = assets.list(path);
        if (entries == null || entries.length == 0) {
            copyFile(assets, path, target);
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot create " + target);
        for (String entry : entries) {
            copyTree(assets, path.isEmpty() ? entry : path + "/" + entry, new File(target, entry));
        }
    }

    private static void copyFile(AssetManager assets, String path, File target) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
            int n;
            while ((n = in.read(buffer)) > 0) out.write(buffer, 0, n);
        }
    }

    private static String readStamp(File stamp) {
        byte[] buffer = new byte[64];
        try (InputStream in = new FileInputStream(stamp)) {
            int n = in.read(buffer);
            return n > 0 ? new String(buffer, 0, n, "UTF-8") : "";
        } catch (IOException e) {
            return "";
        }
    }

    private static void writeStamp(File stamp, String value) throws IOException {
        try (OutputStream out = new FileOutputStream(stamp)) {
            out.write(value.getBytes("UTF-8"));
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        if (file.exists() && !file.delete()) Log.w(TAG, "cannot delete " + file);
    }
}
