#!/usr/bin/python3
"""GStreamer's RTSP server on 127.0.0.1 for the RTSP client tests.

    rtsp_auth_server.py <none|basic|digest|both> <user> <password>

Serves rtsp://127.0.0.1:<port>/test (H.264 video and G.711 u-law audio,
RTP over the RTSP connection only) on a port the system picks, prints that
port on a line of its own once it listens, and runs until killed or until its
standard input closes. Exits with 77 when GStreamer's RTSP server is missing.
"""
import base64
import ctypes
import sys

try:
    import gi
    gi.require_version('Gst', '1.0')
    gi.require_version('GstRtsp', '1.0')
    gi.require_version('GstRtspServer', '1.0')
    from gi.repository import GLib, Gst, GstRtsp, GstRtspServer
except (ImportError, ValueError) as e:
    print('skip: %s' % e, flush=True)
    sys.exit(77)

PIPELINE = ('( videotestsrc is-live=true ! video/x-raw,width=320,height=240,framerate=10/1 '
            '! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=10 '
            '! rtph264pay name=pay0 pt=96 config-interval=-1 '
            'audiotestsrc is-live=true ! audio/x-raw,rate=8000,channels=1 '
            '! mulawenc ! rtppcmupay name=pay1 pt=0 )')


def set_both_methods(auth):
    """Basic and Digest together: a combination the Python enum cannot carry,
    so it goes to the C function directly."""
    capsule_pointer = ctypes.pythonapi.PyCapsule_GetPointer
    capsule_pointer.restype = ctypes.c_void_p
    capsule_pointer.argtypes = [ctypes.py_object, ctypes.c_char_p]
    lib = ctypes.CDLL('libgstrtspserver-1.0.so.0')
    lib.gst_rtsp_auth_set_supported_methods.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.gst_rtsp_auth_set_supported_methods(capsule_pointer(auth.__gpointer__, None),
                                            int(GstRtsp.RTSPAuthMethod.BASIC) |
                                            int(GstRtsp.RTSPAuthMethod.DIGEST))


def add_auth(server, factory, mode, user, password):
    if mode == 'none':
        return
    auth = GstRtspServer.RTSPAuth()
    token = GstRtspServer.RTSPToken()
    token.set_string('media.factory.role', 'viewer')
    if mode in ('basic', 'both'):
        basic = base64.b64encode(('%s:%s' % (user, password)).encode()).decode()
        auth.add_basic(basic, token)
    if mode in ('digest', 'both'):
        auth.add_digest(user, password, token)
    if mode == 'both':
        set_both_methods(auth)
    else:
        auth.set_supported_methods({'basic': GstRtsp.RTSPAuthMethod.BASIC,
                                    'digest': GstRtsp.RTSPAuthMethod.DIGEST}[mode])
    server.set_auth(auth)
    permissions = GstRtspServer.RTSPPermissions()
    permissions.add_permission_for_role('viewer', 'media.factory.access', True)
    permissions.add_permission_for_role('viewer', 'media.factory.construct', True)
    factory.set_permissions(permissions)


def main():
    mode, user, password = sys.argv[1:4]
    Gst.init(None)
    server = GstRtspServer.RTSPServer()
    server.set_address('127.0.0.1')
    server.set_service('0')
    factory = GstRtspServer.RTSPMediaFactory()
    factory.set_launch(PIPELINE)
    factory.set_shared(False)
    factory.set_protocols(GstRtsp.RTSPLowerTrans.TCP)
    add_auth(server, factory, mode, user, password)
    server.get_mount_points().add_factory('/test', factory)
    if server.attach(None) == 0:
        print('skip: cannot listen', flush=True)
        sys.exit(77)
    print(server.get_bound_port(), flush=True)
    loop = GLib.MainLoop()
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_HUP | GLib.IO_IN | GLib.IO_ERR,
                      lambda *_: loop.quit())
    loop.run()


if __name__ == '__main__':
    main()
